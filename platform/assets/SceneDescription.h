#pragma once
// A parsed, validated scene or template file, ready to be built into objects.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace rt {

struct ClassInfo;

// A component's fields, validated against the class's editor fields, moved out of the parsed
// file: shared, never changed, by every instance of the template that holds them.
using FieldValues = std::shared_ptr<const nlohmann::json>;

struct ComponentDesc {
    const ClassInfo* type = nullptr;
    FieldValues fields;
};

// A file's edit of a component inside a template instance it places: these fields win over the
// template's and their references resolve among the file's own objects.
struct ComponentOverride {
    std::string object;                // the path of names from the instance's root, "" for the root
    std::vector<size_t> childIndices;  // the same path as child positions
    size_t component = 0;              // position among that object's components
    const ClassInfo* type = nullptr;
    FieldValues fields;
};

struct ObjectDesc {
    std::string name;
    std::string id;       // for references from fields; may be empty
    bool ownIds = false;  // a template instance: the ids below it are its own, apart from the file's
    std::string innerId;  // a template instance: its root's id inside the template
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool survivesLoads = false;
    Vec3 position{0, 0, 0};
    Vec3 eulerAngles{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::vector<ComponentOverride> overrides;  // a template instance's
};

struct SceneDescription {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
    std::string skybox;  // material path, may be empty
};

}  // namespace rt

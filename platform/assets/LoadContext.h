#pragma once
// What the scene loader knows while it builds a scene or template: the objects by id (for
// reference fields) and the assets. Errors name file, object path and field.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class World;
class Assets;
class SceneObject;
struct ObjectDesc;

// A refused scene, template or field; what() is the whole message for the player's log.
struct LoadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A bad value of one field; the loader adds file, object path and field name.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    LoadContext(World& world, const std::map<std::string, SceneObject*>& ids) : world_(world), ids_(ids) {}
    // The object with that id in the file being loaded; FieldError when there is none.
    SceneObject& object(const std::string& id) const;
    Assets& assets() const;
    World& world() const { return world_; }

private:
    World& world_;
    const std::map<std::string, SceneObject*>& ids_;
};

// Builds (not yet live) object trees for `roots`, which share one id space; the objects are
// appended to `staged` in creation order and the roots returned. Throws LoadFailure; whatever
// was staged is then simply discarded.
std::vector<SceneObject*> buildStaged(World& world, const std::vector<const ObjectDesc*>& roots,
                                      const std::string& file, std::vector<std::unique_ptr<SceneObject>>& staged);

}  // namespace rt

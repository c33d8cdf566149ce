#include "platform/assets/LoadContext.h"

#include <deque>

#include "platform/assets/SceneDescription.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rt {
namespace {

using IdMap = std::map<std::string, SceneObject*>;

struct Built {
    const ObjectDesc* desc;
    SceneObject* object;
    std::string path;
    const IdMap* ids;  // the id space its fields resolve in
};

SceneObject& create(World& world, const ObjectDesc& d, SceneObject* parent, const std::string& parentPath,
                    std::vector<std::unique_ptr<SceneObject>>& staged, std::vector<Built>& built, IdMap& ids,
                    std::deque<IdMap>& idSpaces) {
    staged.push_back(std::make_unique<SceneObject>(world, d.name));
    SceneObject& o = *staged.back();
    o.setTag(d.tag);
    o.setLayer(d.layer);
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.setActive(d.active);
    if (d.survivesLoads) o.keepAcrossLoads();
    o.transform().setLocalPosition(d.position);
    o.transform().setLocalEulerAngles(d.eulerAngles);
    o.transform().setLocalScale(d.scale);
    for (const auto& c : d.components) o.addComponent(c.type->create());
    if (!d.id.empty()) ids[d.id] = &o;
    IdMap& inner = d.ownIds ? idSpaces.emplace_back() : ids;  // a template instance resolves in its own ids
    if (!d.innerId.empty()) inner[d.innerId] = &o;
    built.push_back({&d, &o, parentPath + "/" + d.name, &inner});
    const std::string path = built.back().path;
    for (const auto& child : d.children) create(world, child, &o, path, staged, built, inner, idSpaces);
    return o;
}

void applyFields(const Built& b, World& world, const std::string& file) {
    LoadContext ctx(world, *b.ids);
    for (size_t i = 0; i < b.desc->components.size(); ++i) {
        const ComponentDesc& cd = b.desc->components[i];
        Component& component = *b.object->components()[i];
        for (const auto& [name, value] : cd.fields.items()) {
            try {
                cd.type->field(name)->read(component, value, ctx);
            } catch (const FieldError& e) {
                throw LoadFailure(file + ": " + b.path + ": " + cd.type->name + "." + name + ": " + e.what());
            }
        }
    }
}

}  // namespace

SceneObject& LoadContext::object(const std::string& id) const {
    auto it = ids_.find(id);
    if (it == ids_.end()) throw FieldError("dangling reference: no object with id \"" + id + "\" in this file");
    return *it->second;
}

Assets& LoadContext::assets() const { return world_.assets(); }

std::vector<SceneObject*> buildStaged(World& world, const std::vector<const ObjectDesc*>& roots,
                                      const std::string& file, std::vector<std::unique_ptr<SceneObject>>& staged) {
    std::vector<Built> built;
    std::deque<IdMap> idSpaces;
    IdMap& ids = idSpaces.emplace_back();
    std::vector<SceneObject*> rootObjects;
    for (const ObjectDesc* root : roots) {
        rootObjects.push_back(&create(world, *root, nullptr, "", staged, built, ids, idSpaces));
    }
    for (const Built& b : built) applyFields(b, world, file);
    return rootObjects;
}

}  // namespace rt

/*
 * Builds object trees from parsed descriptions in passes. create() first makes every object and
 * component, recording what to fill in and which id map applies; only then are the fields read,
 * followed by the overrides. This order lets a field refer to an object that comes later in the
 * file. Each template instance gets its own id map, so two instances of one template do not mix up
 * their references.
 */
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

struct Overridden {
    const ComponentOverride* edit;
    Component* component;
    std::string path;
    const IdMap* ids;  // the space of the file that placed the instance
};

struct Staging {
    std::vector<std::unique_ptr<SceneObject>>& staged;
    std::vector<Built> built;
    std::vector<Overridden> overridden;  // inner instances' edits first, so the outer file's win
    // A deque, because Built and Overridden keep pointers to its maps and emplace_back on a deque
    // leaves existing elements where they are; a vector would move them.
    std::deque<IdMap> idSpaces;
};

void noteOverrides(const ObjectDesc& d, SceneObject& root, const std::string& path, const IdMap& ids, Staging& s) {
    for (const ComponentOverride& edit : d.overrides) {
        SceneObject* target = &root;
        // The indices were found in the description, so they fit only while the live children and
        // components stand in the same order as there. The children must already exist, hence the
        // call at the end of create().
        for (const size_t index : edit.childIndices) target = &target->transform().children()[index]->object();
        const std::string where = edit.object.empty() ? path : path + "/" + edit.object;
        s.overridden.push_back({&edit, target->components()[edit.component].get(), where, &ids});
    }
}

SceneObject& create(World& world, const ObjectDesc& d, SceneObject* parent, const std::string& parentPath, Staging& s,
                    IdMap& ids) {
    auto& staged = s.staged;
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
    // An instance's root can have two ids: the one given by the placing file goes into that file's
    // map, the one from the template into the inner map.
    if (!d.id.empty()) ids[d.id] = &o;
    IdMap& inner = d.ownIds ? s.idSpaces.emplace_back() : ids;  // a template instance resolves in its own ids
    if (!d.innerId.empty()) inner[d.innerId] = &o;
    s.built.push_back({&d, &o, parentPath + "/" + d.name, &inner});
    // A copy, because the recursion below grows s.built and may reallocate it, which would leave a
    // reference dangling.
    const std::string path = s.built.back().path;
    for (const auto& child : d.children) create(world, child, &o, path, s, inner);
    noteOverrides(d, o, path, ids, s);
    return o;
}

void readFields(Component& component, const ClassInfo& type, const nlohmann::json& fields, LoadContext& ctx,
                const std::string& where) {
    for (const auto& [name, value] : fields.items()) {
        try {
            // The parser has already refused names that the class lacks, so field() is used
            // without a null check.
            type.field(name)->read(component, value, ctx);
        } catch (const FieldError& e) {
            throw LoadFailure(where + ": " + type.name + "." + name + ": " + e.what());
        }
    }
}

void applyFields(const Built& b, World& world, const std::string& file) {
    LoadContext ctx(world, *b.ids);
    for (size_t i = 0; i < b.desc->components.size(); ++i) {
        const ComponentDesc& cd = b.desc->components[i];
        readFields(*b.object->components()[i], *cd.type, *cd.fields, ctx, file + ": " + b.path);
    }
}

}  // namespace

SceneObject& LoadContext::object(const std::string& id) const {
    auto it = ids_.find(id);
    // Thrown as FieldError, which readFields() catches and rethrows as LoadFailure with the file,
    // object path and field name in front.
    if (it == ids_.end()) throw FieldError("dangling reference: no object with id \"" + id + "\" in this file");
    return *it->second;
}

Assets& LoadContext::assets() const { return world_.assets(); }

std::vector<SceneObject*> buildStaged(World& world, const std::vector<const ObjectDesc*>& roots,
                                      const std::string& file, std::vector<std::unique_ptr<SceneObject>>& staged) {
    Staging s{staged, {}, {}, {}};
    IdMap& ids = s.idSpaces.emplace_back();
    std::vector<SceneObject*> rootObjects;
    for (const ObjectDesc* root : roots) rootObjects.push_back(&create(world, *root, nullptr, "", s, ids));
    for (const Built& b : s.built) applyFields(b, world, file);
    // Runs after all the plain fields so that an edit replaces the template's value. Where two
    // edits touch the same field, the later entry wins.
    for (const Overridden& o : s.overridden) {
        LoadContext ctx(world, *o.ids);
        readFields(*o.component, *o.edit->type, *o.edit->fields, ctx, file + ": " + o.path);
    }
    return rootObjects;
}

}  // namespace rt

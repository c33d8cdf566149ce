/*
 * Maps names to class-wide fields through three closures per entry: read as JSON, write from JSON,
 * and reset. Plain values share one template, while references to objects and components are
 * translated to and from object names through the current world. The closures hold the field's
 * address, so a registered field must outlive its entry.
 */
#include "platform/core/StaticFields.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rt {
std::map<std::string, StaticFields::Entry>& StaticFields::entries() {
    // Built on first use, so fields can be registered during static initialization whatever the
    // order of the source files.
    static std::map<std::string, Entry> all;
    return all;
}

namespace {
template <class V>
StaticFields::Entry plainEntry(V* field, bool (StaticFields::Json::*accepts)() const noexcept) {
    return {[field] { return StaticFields::Json(*field); },
            [field, accepts](const StaticFields::Json& v) {
                // Checked before the conversion, so a value of the wrong type leaves the field
                // untouched.
                if (!(v.*accepts)()) return false;
                *field = v.get<V>();
                return true;
            },
            [field, initial = *field] { *field = initial; }};
}
}  // namespace

void StaticFields::add(const std::string& name, int* field) {
    // Registering a name again replaces its entry. An integer field refuses 2.0, while a float
    // field accepts both 2 and 2.5.
    entries()[name] = plainEntry(field, &Json::is_number_integer);
}
void StaticFields::add(const std::string& name, float* field) { entries()[name] = plainEntry(field, &Json::is_number); }
void StaticFields::add(const std::string& name, bool* field) { entries()[name] = plainEntry(field, &Json::is_boolean); }
void StaticFields::add(const std::string& name, std::string* field) {
    entries()[name] = plainEntry(field, &Json::is_string);
}

void StaticFields::add(const std::string& name, Ref<SceneObject>* field) {
    entries()[name] = {[field] { return field->get() ? Json(field->get()->name()) : Json(); },
                       [field](const Json& v) {
                           if (v.is_null()) {
                               field->reset();
                               return true;
                           }
                           if (!v.is_string()) return false;
                           // A name that finds no object, or a missing world, clears the field and
                           // still counts as success; only a value that is neither null nor a
                           // string is refused.
                           World* world = World::current();
                           *field = world ? world->find(v.get<std::string>()) : nullptr;
                           return true;
                       },
                       [field] { field->reset(); }};
}

void StaticFields::addComponentRef(const std::string& name, std::function<Ref<Component>()> read,
                                   std::function<bool(Component*)> take) {
    entries()[name] = {[read] {
                           Component* c = read().get();
                           return c ? Json(c->object().name()) : Json();
                       },
                       [take](const Json& v) {
                           if (v.is_null()) return take(nullptr);
                           if (!v.is_string()) return false;
                           World* world = World::current();
                           SceneObject* object = world ? world->find(v.get<std::string>()) : nullptr;
                           if (!object) return take(nullptr);
                           // Offers the object's components in list order, and the first one that
                           // take accepts is stored. If the object exists but has no component of
                           // the field's class, the result is false and the field keeps its old
                           // value.
                           for (const auto& c : object->components()) {
                               if (!c->isDestroying() && take(c.get())) return true;
                           }
                           return false;
                       },
                       [take] { take(nullptr); }};
}

std::optional<StaticFields::Json> StaticFields::get(const std::string& name) {
    auto it = entries().find(name);
    if (it == entries().end()) return std::nullopt;
    return it->second.get();
}

bool StaticFields::set(const std::string& name, const Json& value, std::string* error) {
    auto it = entries().find(name);
    // An unknown name and a refused value both return false; the text in error tells them apart,
    // and error may be null.
    if (it == entries().end()) {
        if (error) *error = "no cross-scene field \"" + name + "\"";
        return false;
    }
    if (!it->second.set(value)) {
        // A script's value may hold bytes that are not UTF-8: shown as U+FFFD, not thrown.
        if (error)
            *error = "wrong type for " + name + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return false;
    }
    return true;
}

std::vector<std::string> StaticFields::names() {
    std::vector<std::string> out;
    // The names come out sorted, since the map is ordered by key.
    for (const auto& [name, entry] : entries()) out.push_back(name);
    return out;
}

void StaticFields::resetAll() {
    for (auto& [name, entry] : entries()) entry.reset();
}

}  // namespace rt

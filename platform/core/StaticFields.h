#pragma once
// Cross-scene state: plain class-wide fields, registered by qualified name ("Class.field") so
// that tools (the automation driver, tests) can read, write and reset them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

namespace rt {

class SceneObject;
class Component;

class StaticFields {
public:
    using Json = nlohmann::json;

    static void add(const std::string& name, int* field);
    static void add(const std::string& name, float* field);
    static void add(const std::string& name, bool* field);
    static void add(const std::string& name, std::string* field);
    static void add(const std::string& name, Ref<SceneObject>* field);
    // A service instance field ("AdsManager.instance"): reads as its object's name, is set from an
    // object's name (that object's component of the field's class) or null.
    template <class C>
    static void add(const std::string& name, Ref<C>* field) {
        addComponentRef(
            name, [field] { return Ref<Component>(*field); },
            [field](Component* c) {
                C* typed = dynamic_cast<C*>(c);
                if (c && !typed) return false;
                *field = typed;
                return true;
            });
    }

    // The value as JSON (an object reference reads as the object's name, or null); nullopt for an
    // unknown name.
    static std::optional<Json> get(const std::string& name);
    // Sets from JSON (an object reference from an object's name, looked up among active
    // objects); false with a reason when the name is unknown or the value has the wrong type.
    static bool set(const std::string& name, const Json& value, std::string* error);
    static std::vector<std::string> names();
    // Puts every field back to the value it had when it was registered (process start).
    static void resetAll();

    struct Entry {
        std::function<Json()> get;
        std::function<bool(const Json&)> set;
        std::function<void()> reset;
    };

private:
    static std::map<std::string, Entry>& entries();
    // `take` stores a component (or null) in the field; false when it is of another class.
    static void addComponentRef(const std::string& name, std::function<Ref<Component>()> read,
                                std::function<bool(Component*)> take);
};

}  // namespace rt

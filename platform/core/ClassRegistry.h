#pragma once
// The registry of component classes. Each class declares its editor surface once, in a static
// `describe` function: the fields a scene file may set, the methods callable by name (delayed
// calls, button bindings, scene events, the automation driver) and its cross-scene state. That
// one declaration feeds the scene loader, name-based calls and tools.
//
//   class LevelManager : public rt::Component {
//   public:
//       static inline int attempts = 0;  // cross-scene state
//       std::vector<rt::Ref<rt::SceneObject>> levels;
//       void Restart();
//       static void describe(rt::ClassBuilder<LevelManager>& c) {
//           c.field("levels", &LevelManager::levels);
//           c.method("Restart", &LevelManager::Restart);
//           c.crossScene("attempts", &LevelManager::attempts);  // "LevelManager.attempts"
//       }
//   };
//   RT_REGISTER_COMPONENT(LevelManager)   // in the .cpp file
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MethodArg.h"
#include "platform/core/Routine.h"

namespace rt {

class Component;
class LoadContext;

using Json = nlohmann::json;

// A member-function pointer's bytes, so that `invoke(&T::Method, ...)` can find the method's name.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class P>
MethodKey methodKey(P pointer) {
    static_assert(sizeof(P) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &pointer, sizeof(P));
    return key;
}

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, LoadContext&)> read;  // throws FieldError
    std::function<Json(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    MethodKey key{};
    std::function<void(Component&, const MethodArg&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    uint32_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;  // same class or derived
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(const std::string& fieldName) const;
    const MethodInfo* method(const std::string& methodName) const;
    // Whether an object of this class is also a `T` (a prototype is made once for the check).
    bool produces(const std::function<bool(const Component&)>& test) const;

private:
    mutable std::unique_ptr<Component> prototype_;
};

class ClassRegistry {
public:
    template <class T>
    static bool add(const std::string& name);
    static const ClassInfo* find(const std::string& name);
    static const ClassInfo* find(std::type_index type);
    static std::vector<const ClassInfo*> all();

    // The registered method of `T` (nothing, with an error line, when `T` does not register it).
    template <class T>
    static const MethodInfo* methodOf(void (T::*method)());

private:
    static std::map<std::string, std::unique_ptr<ClassInfo>>& byName();
    static std::map<std::type_index, ClassInfo*>& byType();
    static const MethodInfo* methodByKey(std::type_index type, const MethodKey& key);
};

// Reads editor values of one type from JSON; specialised in FieldCodecs.h.
template <class V, class = void>
struct FieldCodec;

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class C, class V>
    ClassBuilder& field(const std::string& name, V C::*member);

    ClassBuilder& method(const std::string& name, void (T::*m)()) {
        return addMethod(name, ArgKind::None, methodKey(m), [m](T& t, const MethodArg&) { (t.*m)(); });
    }
    ClassBuilder& method(const std::string& name, void (T::*m)(int)) {
        return addMethod(name, ArgKind::Int, methodKey(m), [m](T& t, const MethodArg& a) { (t.*m)(std::get<int>(a)); });
    }
    ClassBuilder& method(const std::string& name, void (T::*m)(float)) {
        return addMethod(name, ArgKind::Float, methodKey(m),
                         [m](T& t, const MethodArg& a) { (t.*m)(std::get<float>(a)); });
    }
    ClassBuilder& method(const std::string& name, void (T::*m)(bool)) {
        return addMethod(name, ArgKind::Bool, methodKey(m),
                         [m](T& t, const MethodArg& a) { (t.*m)(std::get<bool>(a)); });
    }
    ClassBuilder& method(const std::string& name, void (T::*m)(const std::string&)) {
        return addMethod(name, ArgKind::String, methodKey(m),
                         [m](T& t, const MethodArg& a) { (t.*m)(std::get<std::string>(a)); });
    }
    ClassBuilder& method(const std::string& name, void (T::*m)(std::string)) {
        return addMethod(name, ArgKind::String, methodKey(m),
                         [m](T& t, const MethodArg& a) { (t.*m)(std::get<std::string>(a)); });
    }
    // A routine method, started by name (`startRoutine("Name")`).
    ClassBuilder& routine(const std::string& name, Routine (T::*m)());
    // A class-wide field that outlives scene loads, reachable by tools as "Class.name" (see
    // StaticFields).
    template <class V>
    ClassBuilder& crossScene(const std::string& name, V* field);

private:
    ClassBuilder& addMethod(const std::string& name, ArgKind arg, MethodKey key,
                            std::function<void(T&, const MethodArg&)> call);
    ClassInfo& info_;
};

}  // namespace rt

#define RT_REGISTER_COMPONENT(Class) \
    [[maybe_unused]] static const bool rt_registered_##Class = ::rt::ClassRegistry::add<Class>(#Class);

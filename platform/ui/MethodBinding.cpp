/*
 * Reads, writes and runs the method calls that a scene file attaches to UI elements. Reading
 * resolves the names step by step: the object, the class, the object's component of that class,
 * the method, and last the argument, whose type the method decides. Any step that fails throws a
 * FieldError saying what was wrong. What is stored are direct pointers, so invoke looks nothing up
 * by name.
 */
#include "platform/ui/MethodBinding.h"

#include "platform/assets/LoadContext.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
namespace {

std::string requiredText(const Json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("a binding needs \"") + key + "\"");
    if (!j[key].is_string()) throw FieldError(std::string(key) + ": expected a string, got " + j[key].dump());
    return j[key].get<std::string>();
}

void refuseUnknownKeys(const Json& j) {
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "class" && key != "method" && key != "arg") {
            throw FieldError("unknown key \"" + key + "\" (a binding has target, class, method and arg)");
        }
    }
}

// If several components match, the first in the object's list is taken.
Component& componentOfClass(const SceneObject& object, const std::string& id, const ClassInfo& type) {
    for (const auto& c : object.components()) {
        if (type.isInstance(*c)) return *c;
    }
    throw FieldError("object \"" + id + "\" has no " + type.name + " component");
}

bool fits(const Json& j, ArgKind kind) {
    switch (kind) {
    // Strict on purpose of the type: 2.5 is refused, and so is 2.0, which JSON parsing stores as a
    // float.
    case ArgKind::Int: return j.is_number_integer();
    case ArgKind::Float: return j.is_number();  // 2 is a fine float in a hand-written file
    case ArgKind::String: return j.is_string();
    case ArgKind::Bool: return j.is_boolean();
    case ArgKind::None: return false;
    }
    return false;
}

// Call only after fits has accepted the value: get<int> would cut 2.5 down to 2, and text for a
// number would throw the library's exception instead of a FieldError.
MethodArg convert(const Json& j, ArgKind kind) {
    switch (kind) {
    case ArgKind::Int: return j.get<int>();
    case ArgKind::Float: return j.get<float>();
    case ArgKind::String: return j.get<std::string>();
    case ArgKind::Bool: return j.get<bool>();
    case ArgKind::None: break;
    }
    return {};
}

// An argument must be present exactly when the method takes one; a surplus one is an error too,
// not ignored.
MethodArg readArg(const Json& j, const ClassInfo& type, const MethodInfo& method) {
    const std::string what = type.name + "." + method.name;
    const bool given = j.contains("arg");
    if (method.arg == ArgKind::None) {
        if (given) throw FieldError(what + " takes no argument, got " + j["arg"].dump());
        return {};
    }
    const std::string wanted = std::string(" takes an argument of type ") + argKindName(method.arg);
    if (!given) throw FieldError(what + wanted + "; the binding has no \"arg\"");
    if (!fits(j["arg"], method.arg)) throw FieldError(what + wanted + ", got " + j["arg"].dump());
    return convert(j["arg"], method.arg);
}

}  // namespace

void MethodBinding::invoke() const {
    // read sets target and method together, so for a binding it filled, a live target also means a
    // method to call.
    if (Component* component = target.get()) method->call(*component, arg);
}

void FieldCodec<MethodBinding>::read(const Json& j, MethodBinding& v, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected a binding {\"target\", \"class\", \"method\"}, got " + j.dump());
    refuseUnknownKeys(j);
    const std::string id = requiredText(j, "target");
    const std::string className = requiredText(j, "class");
    const std::string methodName = requiredText(j, "method");
    const SceneObject& object = ctx.object(id);
    const ClassInfo* type = ClassRegistry::find(className);
    if (!type) throw FieldError("unknown component class \"" + className + "\"");
    Component& target = componentOfClass(object, id, *type);
    const MethodInfo* method = type->method(methodName);
    if (!method) throw FieldError(className + " has no registered method \"" + methodName + "\"");
    // The last step that can throw, placed before the other assignments, so a refused binding
    // leaves `v` unchanged.
    v.arg = readArg(j, *type, *method);
    v.target = &target;
    v.type = type;
    v.method = method;
}

Json FieldCodec<MethodBinding>::write(const MethodBinding& v) {
    // A target that is gone is written as null.
    Json out = {{"target", v.target ? Json(v.target->object().name()) : Json()},
                {"class", v.type ? v.type->name : ""},
                {"method", v.method ? v.method->name : ""}};
    std::visit(
        [&out](const auto& value) {
            // monostate stands for no argument. The key is then left out, as readArg refuses an
            // "arg" for a method that takes none.
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) out["arg"] = value;
        },
        v.arg);
    return out;
}

}  // namespace rt

/*
 * Holds the template bodies that turn a class's `describe` function into a registry entry.
 * Registration fills a ClassInfo, lets the builder add fields and methods to it, then stores it
 * under type and name. The builder wraps typed members in functions that take a plain Component,
 * so callers need not know the class.
 */
#pragma once
// Include in the .cpp file that registers a component class (RT_REGISTER_COMPONENT).
#include "platform/assets/FieldCodecs.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/StaticFields.h"

namespace rt {

template <class T>
bool ClassRegistry::add(const std::string& name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->callbacks = callbackMask<T>();
    info->create = [] {
        auto c = std::make_unique<T>();
        // Each instance carries the mask of callbacks its class overrides, which is set here
        // because the constructor does not know it.
        c->setCallbackMask(callbackMask<T>());
        return std::unique_ptr<Component>(std::move(c));
    };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    ClassBuilder<T> builder(*info);
    // The name must be set before this call, since crossScene puts it in front of each static
    // field's name.
    T::describe(builder);
    // The type table takes its pointer before the move below empties `info`. The move hands over
    // ownership and leaves the ClassInfo at the same address.
    byType()[info->type] = info.get();
    byName()[name] = std::move(info);
    return true;
}

// A pointer to an inherited method has the base class's type, so T is then the base, and the
// base's own registration is searched.
template <class T>
const MethodInfo* ClassRegistry::methodOf(void (T::*method)()) {
    return methodByKey(std::type_index(typeid(T)), methodKey(method));
}

template <class T>
template <class C, class V>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<V>::typeName();
    f.read = [member](Component& c, const Json& json, LoadContext& ctx) {
        // The cast goes through T because the member may belong to a base C that is unrelated to
        // Component.
        FieldCodec<V>::read(json, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
    };
    f.write = [member](const Component& c) {
        return FieldCodec<V>::write(static_cast<const C&>(static_cast<const T&>(c)).*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::addMethod(const std::string& name, ArgKind arg, MethodKey key,
                                            std::function<void(T&, const MethodArg&)> call) {
    MethodInfo m;
    m.name = name;
    m.arg = arg;
    m.key = key;
    // The cast is unchecked, so `c` must be a T. The argument must match `arg` as well: std::get
    // throws when the variant holds another type.
    m.call = [call](Component& c, const MethodArg& a) { call(static_cast<T&>(c), a); };
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::routine(const std::string& name, Routine (T::*m)()) {
    MethodInfo info;
    info.name = name;
    info.isRoutine = true;
    info.key = methodKey(m);
    // Calling the method only produces the Routine; startRoutine then runs it under the registered
    // name, which stopRoutine can use later. The argument is ignored.
    info.call = [m, name](Component& c, const MethodArg&) {
        T& self = static_cast<T&>(c);
        self.startRoutine((self.*m)(), name);
    };
    info_.methods.push_back(std::move(info));
    return *this;
}

template <class T>
template <class V>
ClassBuilder<T>& ClassBuilder<T>::crossScene(const std::string& name, V* field) {
    StaticFields::add(info_.name + "." + name, field);
    return *this;
}

}  // namespace rt

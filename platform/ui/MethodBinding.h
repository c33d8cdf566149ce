#pragma once
// A persistent call set up in a scene file: a registered method of a component on an object of
// the same file, with its argument. The loader checks each binding against the class registry,
// so a broken one refuses the scene instead of doing nothing when the player clicks.
//   {"target": "levelMenu", "class": "LevelMenu", "method": "Open", "arg": 3}   ("arg" optional)
#include "platform/core/ClassRegistry.h"
#include "platform/core/MethodArg.h"
#include "platform/core/Ref.h"

namespace rt {

struct MethodBinding {
    Ref<Component> target;
    const ClassInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    MethodArg arg;

    // Calls the method; does nothing once the target component has been destroyed.
    void invoke() const;
};

template <>
struct FieldCodec<MethodBinding> {
    static const char* typeName() { return "method binding"; }
    static void read(const Json& j, MethodBinding& v, LoadContext& ctx);  // throws FieldError
    static Json write(const MethodBinding& v);
};

}  // namespace rt

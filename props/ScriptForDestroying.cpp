#include "props/ScriptForDestroying.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
constexpr float kRemoveDelay = 0.5f;
}

void ScriptForDestroying::describe(rt::ClassBuilder<ScriptForDestroying>& c) {
    c.method("DestroyBody", &ScriptForDestroying::DestroyBody);
}

// Asked again every unparented frame; the first request due removes the object and the rest lapse.
void ScriptForDestroying::update() {
    if (!object().parent()) invoke(&ScriptForDestroying::DestroyBody, kRemoveDelay);
}

void ScriptForDestroying::DestroyBody() { world().destroy(object()); }

RT_REGISTER_COMPONENT(ScriptForDestroying)

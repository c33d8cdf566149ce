/*
 * On each collision that props::touchedByPlayer accepts, schedules DestroyGame(), which destroys
 * this component.
 */
#include "props/AfterCollisionDestroy.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "props/PropContact.h"

namespace {
constexpr float kRemoveDelay = 3.0f;
}

void AfterCollisionDestroy::describe(rt::ClassBuilder<AfterCollisionDestroy>& c) {
    c.method("DestroyGame", &AfterCollisionDestroy::DestroyGame);
}

void AfterCollisionDestroy::onCollisionEnter(const rt::Collision& collision) {
    if (props::touchedByPlayer(collision)) invoke(&AfterCollisionDestroy::DestroyGame, kRemoveDelay);
}

void AfterCollisionDestroy::DestroyGame() {
    rt::Log::info("Collision Of Sub");
    // Passing the component and not object() is what leaves the object itself in the world.
    world().destroy(*this);
}

RT_REGISTER_COMPONENT(AfterCollisionDestroy)

/*
 * Waits for an object with the front wheel's name to enter the trigger, then starts AddRB(), a
 * routine that goes through ArrayForRB in order. The first piece is released before any wait and
 * the third after two waits, 1.6 s in.
 */
#include "props/ActiveRigid.h"

#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "props/PropContact.h"

namespace {
constexpr float kReleaseInterval = 0.8f;
}

void ActiveRigid::describe(rt::ClassBuilder<ActiveRigid>& c) {
    c.field("ArrayForRB", &ActiveRigid::ArrayForRB);
    c.routine("AddRB", &ActiveRigid::AddRB);
}

void ActiveRigid::onTriggerEnter(rt::Collider& other) {
    if (other.object().name() == props::kFrontWheelName) startRoutine(AddRB(), "AddRB");
}

// A piece already gone (tidied up after an earlier release) keeps its slot in the timing.
rt::Routine ActiveRigid::AddRB() {
    for (size_t i = 0; i < ArrayForRB.size(); ++i) {
        if (rt::SceneObject* piece = ArrayForRB[i].get()) {
            props::addBodyOnce(*piece);
            piece->transform().setParent(nullptr, true);
        }
        co_await rt::WaitSeconds{kReleaseInterval};
    }
}

RT_REGISTER_COMPONENT(ActiveRigid)

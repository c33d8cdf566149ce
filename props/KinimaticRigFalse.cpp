/*
 * Looks up the object's rigid body once at start; a collision with the object named as the front
 * wheel then schedules KiniFals(), which makes that body dynamic.
 */
#include "props/KinimaticRigFalse.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "props/PropContact.h"

namespace {
constexpr float kDropDelay = 0.3f;
}

void KinimaticRigFalse::describe(rt::ClassBuilder<KinimaticRigFalse>& c) {
    c.method("KiniFals", &KinimaticRigFalse::KiniFals);
}

void KinimaticRigFalse::start() { Rb = object().getComponent<rt::RigidBody>(); }

void KinimaticRigFalse::onCollisionEnter(const rt::Collision& collision) {
    if (collision.object && collision.object->name() == props::kFrontWheelName) {
        invoke(&KinimaticRigFalse::KiniFals, kDropDelay);
    }
}

void KinimaticRigFalse::KiniFals() {
    // Rb is empty if start() found no body, and the drop is then skipped.
    if (Rb) Rb->setKinematic(false);
}

RT_REGISTER_COMPONENT(KinimaticRigFalse)

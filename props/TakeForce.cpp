/*
 * Answers a hit from the tagged vehicle by pushing this object's own body, not the vehicle's;
 * without a body nothing happens. The direction follows the block's current rotation.
 */
#include "props/TakeForce.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "props/PropContact.h"

void TakeForce::describe(rt::ClassBuilder<TakeForce>& c) { c.field("Thrust", &TakeForce::Thrust); }

void TakeForce::onCollisionEnter(const rt::Collision& collision) {
    if (!props::touchedByPlayer(collision)) return;
    if (auto* body = object().getComponent<rt::RigidBody>()) {
        body->addForce(transform().forward() * Thrust, rt::ForceMode::Force);
    }
}

RT_REGISTER_COMPONENT(TakeForce)

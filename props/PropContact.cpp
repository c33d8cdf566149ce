/*
 * Answers the contact props' questions about a collision, null-safe throughout, and changes bodies
 * only through the last two helpers.
 */
#include "props/PropContact.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace props {

bool touchedByPlayer(const rt::Collision& collision) {
    return collision.object && collision.object->compareTag(kPlayerTag);
}

rt::RigidBody* touchingBody(const rt::Collision& collision) {
    // The collider comes first because its body may sit on a parent object; the touching object is
    // the fallback when no collider is given.
    if (collision.collider) return collision.collider->attachedRigidbody();
    return collision.object ? collision.object->getComponent<rt::RigidBody>() : nullptr;
}

void freezeTouchingBody(const rt::Collision& collision) {
    if (rt::RigidBody* body = touchingBody(collision)) body->setKinematic(true);
}

void addBodyOnce(rt::SceneObject& object) {
    if (!object.getComponent<rt::RigidBody>()) object.addComponent<rt::RigidBody>();
}

}  // namespace props

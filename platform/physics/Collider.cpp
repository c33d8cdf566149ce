/*
 * Ties a collider to the physics backend, which learns of it on waking, hears of changes through
 * its binding and forgets it on destruction.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Backend.h"

namespace rt {

// A body being destroyed still counts: it stays in the simulation until the destruction.
RigidBody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->lifetime()->alive) return body;
        }
    }
    return nullptr;
}

void Collider::changed() {
    // Without a binding there is no record to mark, so the change only stays in the fields.
    if (binding) binding->markChanged();
}

void Collider::awake() { world().physics().backend().add(*this); }
void Collider::onDestroy() { world().physics().backend().forget(*this); }

void Collider::describe(ClassBuilder<Collider>& c) { describeBase(c); }

RT_REGISTER_COMPONENT(Collider)

}  // namespace rt

#pragma once
// The touching collider pairs, step by step, and the callbacks for the pairs that began or ended
// (the order and who is told are written down in Physics.h).
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/bullet/Bindings.h"

namespace rt::bullet {

class ContactTracker {
public:
    ContactTracker();
    // After a step: the pairs touching now, from the dispatcher's contact manifolds.
    void collect(btDispatcher& dispatcher);
    // The ends, then the starts, since the last dispatch.
    void dispatch();
    // A collider being destroyed: its trigger partners are told now, while it still exists.
    void forget(const ColliderBinding& collider);

private:
    struct Side {
        uint64_t serial = 0;
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // its rigid body's object, when another object
    };
    struct Contact {
        Side a, b;  // a has the lower serial
        bool trigger = false;
        float depth = 0.0f;
        Vec3 point{0, 0, 0};
        Vec3 relativeVelocity{0, 0, 0};  // a's body minus b's, before the step
        uint32_t found = 0;              // its place among the step's points, the last tie-breaker
        bool sameKey(const Contact& o) const { return a.serial == o.a.serial && b.serial == o.b.serial; }
        bool operator<(const Contact& o) const {
            return a.serial != o.a.serial ? a.serial < o.a.serial : b.serial < o.b.serial;
        }
    };

    static Side sideOf(const ColliderBinding& collider);
    void addPoint(const ColliderBinding& a, const ColliderBinding& b, const btManifoldPoint& point);
    static void tellEnd(const Contact& contact);
    static void tellStart(const Contact& contact);

    std::vector<Contact> touching_;         // as last dispatched
    std::vector<Contact> found_;            // after the last step, sorted, one per pair
    std::vector<Contact> ended_, started_;  // dispatch's own, kept for their storage
    std::vector<Contact> forgetting_;       // forget's own, kept for its storage
};

}  // namespace rt::bullet

#pragma once
// The physics backend behind rt::Physics: the Bullet world and the records of the physics
// components. The components register when they wake and are forgotten when destroyed; the
// Bullet side is brought up to date with them (refresh) before each step, when a body's setter
// is called, and before a ray cast or a rigid body read when anything registered since.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/bullet/BodyTable.h"
#include "platform/physics/bullet/CarTable.h"
#include "platform/physics/bullet/ColliderTable.h"
#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/JointTable.h"
#include "platform/physics/bullet/Simulation.h"

namespace rt {
class WheelCollider;
class CarPhysics;
}  // namespace rt

namespace rt::bullet {

class Backend {
public:
    Backend(World& world, const Physics& settings);
    ~Backend();

    void add(Collider& collider);
    void forget(Collider& collider);
    void add(RigidBody& body);
    void forget(RigidBody& body);
    void add(Joint& joint);
    void forget(Joint& joint);
    void add(CarPhysics& car);
    void forget(CarPhysics& car);

    void refresh();
    // The body of a rigid body component as the simulation has it; null while it takes no part.
    btRigidBody* liveBody(const RigidBody& body);

    void step(float seconds);
    void dispatchContacts() { contacts_.dispatch(); }
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask);

    CollisionFilter& filter() { return filter_; }
    // After the filter's answer changed for these colliders (null: for every pair).
    void pairRulesChanged(const Collider* a, const Collider* b);
    float hingeAngle(const Joint& joint) const { return joints_.hingeAngle(joint); }

private:
    void refreshIfChanged();
    void probeWheels();
    void probe(WheelCollider& wheel, const ColliderBinding& binding);
    SuspensionRay castProbe(const WheelCollider& wheel, uint32_t layerMask, const BodyBinding* skipBody);
    btCollisionObject* objectCarrying(const Collider& collider) const;

    World& world_;
    const Physics& settings_;
    CollisionFilter filter_;
    Simulation simulation_;
    ColliderTable colliders_;
    BodyTable bodies_;
    JointTable joints_;
    CarTable cars_;
    ContactTracker contacts_;
    std::vector<ColliderBinding*> wheels_;
    uint64_t nextSerial_ = 1;
    uint64_t bodyEpoch_ = 0;  // bumped whenever a body comes or goes: colliders look for theirs again
    bool changed_ = false;
};

}  // namespace rt::bullet

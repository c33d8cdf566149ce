#pragma once
// The world's physics: rigid bodies, colliders and joints run by a backend (Bullet), one fixed
// step at a time from World::frame, which calls stepPhysics and then dispatchContacts.
//
// Before each step the physics takes in what changed since the last: components woken or
// destroyed, colliders enabled or disabled, objects activated or deactivated, fields edited,
// transforms moved from code (RigidBody.h says how bodies take that). A component being
// destroyed stays in the simulation until the frame's destruction. After the step dynamic bodies
// write their poses, wheel colliders probe the ground and the touching collider pairs are
// recorded: a pair touches while one of its contact points is at a negative distance. Pairs are
// those the layer matrix and the ignored pairs allow, where two solid colliders have a dynamic
// body between them and a pair with a trigger has a body of either kind.
//
// dispatchContacts then tells what began and ended in that step: first the ends (onTriggerExit),
// then the starts (onTriggerEnter, or onCollisionEnter for two solid colliders), each list in
// the order of its pairs by the colliders' creation (the earlier-made collider of each pair
// first, then the other). Both sides of a pair are told, the earlier-made collider's first: every
// component of the collider's object, then, when it is another object, of its rigid body's
// object. Disabled components are told too; components and objects being destroyed, and
// inactive objects, are not. A handler may destroy anything: what it destroys is not told again.
//
// A collider that is disabled, or whose object is deactivated, leaves the simulation at the next
// step, and its trigger pairs end with onTriggerExit in that step's dispatch. A destroyed
// collider cannot be handed to anyone after the frame's destruction, so its trigger partners get
// onTriggerExit at once, during the destruction, while it still exists.
#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"

namespace rt {

class World;
class Collider;
namespace bullet {
class Backend;
}

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0.0f;
};

class Physics : public WorldSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
    bool queriesHitTriggers = true;  // whether ray casts stop at trigger colliders

    // The nearest collider along the ray within maxDistance whose object's layer is in the mask.
    // It sees the colliders as the last step left them, with those woken since: a transform moved
    // or a collider switched since then counts from the next step, as for the bodies.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = ~0u);
    // Whether two colliders may touch; also parts a pair that touches already.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;
    // The layer matrix (layers 0..31), shared by every collider of the world.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;

    void stepPhysics(float seconds) override;
    void dispatchContacts() override;

    bullet::Backend& backend() { return *backend_; }  // runtime-internal: for the components

private:
    std::unique_ptr<bullet::Backend> backend_;
};

} // namespace rt

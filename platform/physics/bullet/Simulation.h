#pragma once
// The Bullet world and what it is made of. One step of the game is one Bullet tick; the hooks
// run inside each tick: `beforeTick` first, `beforeIntegrate` after the solver and before the
// poses move (where a velocity clamp must act to bound the motion).
//
// Settings: the pair cache and the dispatcher ask a CollisionFilter; AABBs are updated by Bullet
// only for moving objects (whoever moves a static object calls updateAabb).
//
// The revision counts what may change a ray's answer: each step, each object added, removed,
// moved or given new pairs through this class. Whoever changes the world otherwise calls touch.
#include <cstdint>
#include <functional>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"

namespace rt::bullet {

class CollisionFilter;

// Bullet multiplies two frictions; this gives every pair the game's usual 0.6.
inline constexpr float kFriction = 0.7745967f;

class Simulation {
public:
    explicit Simulation(const CollisionFilter& filter);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& world();
    btDispatcher& dispatcher() { return *dispatcher_; }
    std::function<void(float)> beforeTick;
    std::function<void()> beforeIntegrate;

    // Before bodies are added, so that they start with the world's gravity.
    void configure(const Vec3& gravity, int solverIterations);
    void step(float seconds);
    void add(btRigidBody& body);
    void remove(btRigidBody& body);
    void add(btCollisionObject& object);
    void remove(btCollisionObject& object);
    void updateAabb(btCollisionObject& object);
    // Drops the object's pairs and asks the filter again.
    void refreshProxy(btCollisionObject& object);
    void refreshAllProxies();
    uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

private:
    class StepWorld;
    static void onTick(btDynamicsWorld* world, btScalar seconds);

    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<StepWorld> world_;
    uint64_t revision_ = 0;
};

}  // namespace rt::bullet

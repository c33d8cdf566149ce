/*
 * Owns the Bullet world with its dispatcher, broadphase and solver, and wraps changes to it so
 * that each also raises the revision. A step goes through stepSimulation, where Bullet calls back
 * into onTick and then StepWorld, which run the owner's two hooks if they are set. Gravity and
 * iterations go in through configure before bodies are added.
 */
#include "platform/physics/bullet/Simulation.h"

#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/Convert.h"

namespace rt::bullet {

class Simulation::StepWorld : public btDiscreteDynamicsWorld {
public:
    StepWorld(Simulation& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
              btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}

protected:
    void integrateTransforms(btScalar seconds) override {
        // Must precede the base call, which moves the bodies by the velocities the hook may still
        // change.
        if (owner_.beforeIntegrate) owner_.beforeIntegrate();
        btDiscreteDynamicsWorld::integrateTransforms(seconds);
    }

private:
    Simulation& owner_;
};

// The world keeps raw pointers to the parts built before it; declared after them, it is also
// destroyed first.
Simulation::Simulation(const CollisionFilter& filter)
    : pairFilter_(std::make_unique<BroadphaseFilter>(filter)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<StepWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                         configuration_.get())) {
    installChildPairFilter();
    skipPairsThatCannotTouch(*dispatcher_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setForceUpdateAllAabbs(false);
    // `this` becomes the world's user info, which onTick casts back; `true` asks for the call
    // before the tick, not after.
    world_->setInternalTickCallback(&Simulation::onTick, this, true);
}

Simulation::~Simulation() = default;

btDiscreteDynamicsWorld& Simulation::world() { return *world_; }

void Simulation::onTick(btDynamicsWorld* world, btScalar seconds) {
    auto* self = static_cast<Simulation*>(world->getWorldUserInfo());
    if (self->beforeTick) self->beforeTick(seconds);
}

void Simulation::configure(const Vec3& gravity, int solverIterations) {
    // Bullet's setGravity also overwrites the gravity of active bodies already in the world, so an
    // unchanged value is skipped.
    if (toVec3(world_->getGravity()) != gravity) world_->setGravity(toBt(gravity));
    world_->getSolverInfo().m_numIterations = solverIterations;
}

// No sub-steps: the game's fixed step is the tick.
void Simulation::step(float seconds) {
    // With 0, a call with 0.02 runs one tick of 0.02; a call with zero runs none, so no hook
    // fires.
    world_->stepSimulation(seconds, 0);
    touch();
}

void Simulation::add(btRigidBody& body) {
    world_->addRigidBody(&body);
    touch();
}

void Simulation::remove(btRigidBody& body) {
    world_->removeRigidBody(&body);
    touch();
}

// Chosen by static type: a rigid body passed as a plain collision object would not be simulated.
void Simulation::add(btCollisionObject& object) {
    world_->addCollisionObject(&object);
    touch();
}

void Simulation::remove(btCollisionObject& object) {
    world_->removeCollisionObject(&object);
    touch();
}

void Simulation::updateAabb(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
    touch();
}

void Simulation::refreshProxy(btCollisionObject& object) {
    // An object outside the world has no handle and so no pairs to renew.
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
    touch();
}

void Simulation::refreshAllProxies() {
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) refreshProxy(*objects[i]);
}

}  // namespace rt::bullet

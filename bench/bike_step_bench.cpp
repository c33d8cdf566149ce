// Riding the motorbike: one frame of our runtime (physics, the bike's fixed-step, update and
// contact work) with the shipped template on a 300-box track, against the same world stepped by
// Bullet directly; and how many times faster than real time a headless 60 s ride runs on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "bench/RatioReport.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

constexpr float kStep = 0.02f;  // the physics step, and the frame time: one frame is one step
constexpr int kSettleFrames = 30;
constexpr int kTimedFrames = 1500;  // per repetition, so that both sides time the same 30 s stretch
constexpr float kRideSeconds = 60.0f;
constexpr int kRideFrames = 3000;
constexpr double kRealTimeGoal = 200.0;
const rt::Vec3 kBikeStart{0, 0.02f, 0};

// ---- The track: boxes laid end to end along +x, flats with gentle rises and falls that end
// level. 1800 m is more than a 60 s ride at the bike's top speed covers.

constexpr int kTrackBoxes = 300;
constexpr rt::Vec3 kTrackBoxSize{6, 1, 6};
constexpr float kSlopeCycle[] = {0, 0, 0, 2, 4, 2, 0, -2, -4, -2};  // degrees, repeated
constexpr float kTrackStartX = -10.0f;                              // the bike starts on a flat
constexpr int kGroundLayer = 0;

struct TrackBox {
    rt::Vec3 position;
    rt::Quat rotation;
};

std::vector<TrackBox> trackLayout() {
    std::vector<TrackBox> boxes;
    rt::Vec3 topStart{kTrackStartX, 0, 0};
    for (int i = 0; i < kTrackBoxes; ++i) {
        const rt::Quat rotation = rt::angleAxis(kSlopeCycle[i % std::size(kSlopeCycle)], rt::axis::forward);
        const rt::Vec3 topEnd = topStart + rotation * rt::axis::right * kTrackBoxSize.x;
        const rt::Vec3 centre = 0.5f * (topStart + topEnd) - rotation * rt::axis::up * (0.5f * kTrackBoxSize.y);
        boxes.push_back({centre, rotation});
        topStart = topEnd;
    }
    return boxes;
}

Motorcycle_Controller& instantiateBike(rt::World& world) {
    auto bikeTemplate = world.assets().get<rt::Template>("templates/Motorbike");
    if (!bikeTemplate) throw std::runtime_error("the motorbike template did not load");
    rt::SceneObject* bike = world.instantiate(*bikeTemplate, kBikeStart, rt::identityRotation());
    auto* controller = bike ? bike->getComponent<Motorcycle_Controller>() : nullptr;
    if (!controller || !controller->body || !controller->rearWheel) throw std::runtime_error("the bike is incomplete");
    return *controller;
}

// What both rides check after their timed frames: that the bike did the ride it is timed on.
std::string rideFault(float bodyY, float bodyUpY) {
    if (bodyY < -2.0f) return "the bike left the track";
    if (bodyUpY < 0.5f) return "the bike fell over";
    return {};
}

// ---- Our runtime: the world, the track of box colliders, the bike at full throttle.

class RuntimeRide {
public:
    RuntimeRide() : controller_(prepare(world_)) {
        for (int i = 0; i < kSettleFrames; ++i) advance();
        world_.input().scripted().setAxis("Vertical", 1);
    }

    void advance() { world_.frame(kStep); }
    float bikeX() const { return controller_.body->position().x; }

    std::string fault() const {
        // Equal clocks mean every frame ran exactly one fixed step.
        if (world_.time().fixedTime != world_.time().time) return "a frame ran other than one physics step";
        if (!Motorcycle_Controller::isControllable) return "the rider crashed";
        const rt::Transform& body = controller_.body->transform();
        return rideFault(body.position().y, body.up().y);
    }

private:
    static Motorcycle_Controller& prepare(rt::World& world) {
        int index = 0;
        for (const TrackBox& box : trackLayout()) {
            rt::SceneObject& track = world.createObject("Track " + std::to_string(index++));
            track.setTag("Ground");
            track.transform().setPositionAndRotation(box.position, box.rotation);
            track.addComponent<rt::BoxCollider>().size = kTrackBoxSize;
        }
        return instantiateBike(world);
    }

    rt::World world_;
    Motorcycle_Controller& controller_;
};

// ---- The baseline: the same world built with Bullet alone, read from the same template, with
// our backend's settings: gravity, 10 solver iterations, friction 0.6 per pair, one tick per step
// (no sub-steps), bodies that never sleep, drag applied each tick and the spin clamped before
// integration, the same shapes (box margins included), masses, axis locks, joint types, frames
// and limits, the bike's layer rules, and triggers that follow their bodies.
//
// What may differ: our backend wraps each body's collider in a compound shape (a hand-written
// Bullet world would not, so what the compound costs is part of the ratio); it filters pairs by
// a callback where this uses group masks; bodies and constraints may be added in another order;
// and the runtime's first throttle torque comes one step later (input is read in a frame's
// update). The rides agree closely but not bit for bit.

// Bullet multiplies the two frictions of a pair; this gives every pair the game's usual 0.6.
constexpr float kFriction = 0.7745967f;
constexpr float kBoxMargin = 0.04f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

btVector3 toBt(const rt::Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(const rt::Quat& q) { return {q.x, q.y, q.z, q.w}; }
btTransform poseOf(const rt::Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }
btVector3 unitOr(const rt::Vec3& v, const btVector3& fallback) {
    const btVector3 b = toBt(v);
    return b.length2() > 1e-12f ? b.normalized() : fallback;
}
btMatrix3x3 fromColumns(const btVector3& x, const btVector3& y, const btVector3& z) {
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

std::unique_ptr<btCollisionShape> makeShape(const rt::ShapeSpec& spec, const rt::Vec3& scale) {
    const rt::Vec3 s = glm::abs(scale);
    if (spec.kind == rt::ShapeSpec::Kind::Box) {
        const rt::Vec3 half = 0.5f * glm::abs(spec.size * scale);
        auto box = std::make_unique<btBoxShape>(toBt(half));
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));  // inside thin boxes
        return box;
    }
    if (spec.kind == rt::ShapeSpec::Kind::Sphere) return std::make_unique<btSphereShape>(spec.radius * std::max({s.x, s.y, s.z}));
    if (spec.kind != rt::ShapeSpec::Kind::Capsule) throw std::runtime_error("the baseline has no such shape");
    const int axis = std::clamp(spec.direction, 0, 2);
    const float radius = spec.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float cylinder = std::max(0.0f, spec.height * s[axis] - 2.0f * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 1) return std::make_unique<btCapsuleShape>(radius, cylinder);
    return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
}

btVector3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
    return {constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f};
}

// The joint's frame in its own body's frame: a hinge turns about z, a configurable joint has x
// along the axis and y towards the secondary axis.
btTransform jointFrame(const rt::Joint& joint) {
    const btVector3 axis = unitOr(joint.axis, btVector3(1, 0, 0));
    const btVector3 anchor = toBt(joint.transform().lossyScale() * joint.anchor);
    btVector3 x, y;
    if (const auto* configurable = dynamic_cast<const rt::ConfigurableJoint*>(&joint)) {
        y = unitOr(configurable->secondaryAxis, btVector3(0, 1, 0));
        y -= axis * axis.dot(y);
        if (y.length2() < 1e-8f) btPlaneSpace1(axis, y, x);
        y.normalize();
        return btTransform(fromColumns(axis, y, axis.cross(y)), anchor);
    }
    btPlaneSpace1(axis, x, y);
    return btTransform(fromColumns(x, y, axis), anchor);
}

void setMotionLimit(btGeneric6DofSpring2Constraint& c, int index, rt::JointMotion motion, float low, float high) {
    if (motion == rt::JointMotion::Locked) c.setLimit(index, 0, 0);
    if (motion == rt::JointMotion::Limited) c.setLimit(index, low, high);
    if (motion == rt::JointMotion::Free) c.setLimit(index, 1, -1);
}

std::unique_ptr<btTypedConstraint> makeConfigurable(const rt::ConfigurableJoint& j, btRigidBody& a, btRigidBody& b,
                                                    const btTransform& frameA, const btTransform& frameB) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    const rt::JointMotion linear[3] = {j.xMotion, j.yMotion, j.zMotion};
    for (int i = 0; i < 3; ++i) {
        setMotionLimit(*c, i, linear[i], -j.linearLimit, j.linearLimit);
        c->enableSpring(i, linear[i] != rt::JointMotion::Locked && (j.positionSpring > 0 || j.positionDamper > 0));
        c->setStiffness(i, j.positionSpring, false);
        c->setDamping(i, j.positionDamper, false);
        c->setEquilibriumPoint(i, j.targetPosition[i]);
    }
    setMotionLimit(*c, 3, j.angularXMotion, j.lowAngularXLimit * kDegToRad, j.highAngularXLimit * kDegToRad);
    setMotionLimit(*c, 4, j.angularYMotion, -j.angularYLimit * kDegToRad, j.angularYLimit * kDegToRad);
    setMotionLimit(*c, 5, j.angularZMotion, -j.angularZLimit * kDegToRad, j.angularZLimit * kDegToRad);
    return c;
}

std::unique_ptr<btTypedConstraint> makeConstraint(const rt::Joint& joint, btRigidBody& a, btRigidBody& b,
                                                  const btTransform& frameA, const btTransform& frameB) {
    if (const auto* hinge = dynamic_cast<const rt::HingeJoint*>(&joint)) {
        auto c = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
        if (hinge->useLimits) {
            c->setLimit(hinge->minAngle * kDegToRad, hinge->maxAngle * kDegToRad);
        } else {
            c->setLimit(1, -1);  // low above high: free
        }
        c->enableAngularMotor(hinge->useMotor, hinge->motorTargetVelocity * kDegToRad, hinge->motorForce * kStep);
        return c;
    }
    if (const auto* configurable = dynamic_cast<const rt::ConfigurableJoint*>(&joint)) {
        return makeConfigurable(*configurable, a, b, frameA, frameB);
    }
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

// The layer matrix as Bullet group masks: a collider's group is its layer's bit.
class LayerMasks {
public:
    explicit LayerMasks(const rt::Physics& physics) {
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) {
                if (!physics.getIgnoreLayerCollision(a, b)) allowed_[a] |= 1u << b;
            }
        }
    }
    static int group(int layer) { return static_cast<int>(1u << layer); }
    int mask(int layer) const { return static_cast<int>(allowed_[layer]); }

private:
    uint32_t allowed_[32] = {};
};

// A Bullet world that applies drag at each tick and clamps spin before integrating, as our
// backend does.
class DampedWorld : public btDiscreteDynamicsWorld {
public:
    struct Damping {
        btRigidBody* body;
        float drag, angularDrag, maxAngularVelocity;
    };

    DampedWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {
        setInternalTickCallback(&DampedWorld::applyDrag, this, true);
    }
    std::vector<Damping> damping;

protected:
    void integrateTransforms(btScalar seconds) override {
        for (const Damping& d : damping) {
            const btVector3 w = d.body->getAngularVelocity();
            const float most = d.maxAngularVelocity;
            if (w.length2() > most * most) d.body->setAngularVelocity(w * (most / w.length()));
        }
        btDiscreteDynamicsWorld::integrateTransforms(seconds);
    }

private:
    static void applyDrag(btDynamicsWorld* world, btScalar seconds) {
        for (const Damping& d : static_cast<DampedWorld*>(world->getWorldUserInfo())->damping) {
            btRigidBody& body = *d.body;
            if (d.drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + d.drag * seconds));
            if (d.angularDrag > 0.0f) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + d.angularDrag * seconds));
        }
    }
};

class BulletRide {
public:
    BulletRide() {
        world_->setGravity(btVector3(0, -9.81f, 0));
        world_->getSolverInfo().m_numIterations = 10;
        world_->setForceUpdateAllAabbs(false);
        rt::World source;  // the template's bike, read and then dropped
        Motorcycle_Controller& controller = instantiateBike(source);
        source.frame(0.0f);  // runs the bike's start, which sets its layer rules; no step
        const LayerMasks masks(source.physics());
        addTrack(masks);
        addBike(source, masks);
        body_ = bodyOf(controller.body.get());
        rearWheel_ = bodyOf(controller.rearWheel.get());
        throttle_ = btVector3(0, 0, -controller.speed * kStep);
        sources_.clear();  // the components go with `source`
        for (int i = 0; i < kSettleFrames; ++i) step(false);
    }

    ~BulletRide() {
        for (const auto& c : constraints_) world_->removeConstraint(c.get());
        for (const auto& b : bodies_) world_->removeRigidBody(b.get());
        for (const auto& o : objects_) world_->removeCollisionObject(o.get());
    }
    BulletRide(const BulletRide&) = delete;
    BulletRide& operator=(const BulletRide&) = delete;

    void advance() { step(true); }
    float bikeX() const { return body_->getWorldTransform().getOrigin().x(); }
    std::string fault() const {
        const btTransform& pose = body_->getWorldTransform();
        return rideFault(pose.getOrigin().y(), pose.getBasis().getColumn(1).y());
    }

private:
    struct Carried {
        btCollisionObject* object;
        const btRigidBody* carrier;
        btTransform offset;  // in the carrier's frame
    };

    void step(bool throttle) {
        if (throttle) rearWheel_->applyTorqueImpulse(throttle_);
        for (const Carried& c : carried_) {
            c.object->setWorldTransform(c.carrier->getWorldTransform() * c.offset);
            world_->updateSingleAabb(c.object);
        }
        world_->stepSimulation(kStep, 0);
    }

    btCollisionShape& keep(std::unique_ptr<btCollisionShape> shape) {
        shapes_.push_back(std::move(shape));
        return *shapes_.back();
    }

    // Static boxes never pair with each other: a solid pair needs a dynamic body.
    void addTrack(const LayerMasks& masks) {
        const int mask = masks.mask(kGroundLayer) & ~LayerMasks::group(kGroundLayer);
        rt::ShapeSpec spec;
        spec.kind = rt::ShapeSpec::Kind::Box;
        spec.size = kTrackBoxSize;
        for (const TrackBox& box : trackLayout()) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&keep(makeShape(spec, {1, 1, 1})));
            object->setWorldTransform(btTransform(toBt(box.rotation), toBt(box.position)));
            object->setFriction(kFriction);
            object->setActivationState(ISLAND_SLEEPING);
            world_->addCollisionObject(object.get(), LayerMasks::group(kGroundLayer), mask);
            objects_.push_back(std::move(object));
        }
    }

    // Bodies first (in the template's order), then their joints and the triggers they carry.
    void addBike(const rt::World& source, const LayerMasks& masks) {
        for (const auto& object : source.objects()) {
            if (const auto* body = object->getComponent<rt::RigidBody>()) addBody(*body, masks);
        }
        for (const auto& object : source.objects()) {
            for (const rt::Joint* joint : object->getComponents<rt::Joint>()) addJoint(*joint);
            for (const rt::Collider* collider : object->getComponents<rt::Collider>()) {
                if (collider->isTrigger) addTrigger(*collider, masks);
            }
        }
        ignoreIgnoredPairs(source.physics());
    }

    static const rt::Collider& soleCollider(const rt::RigidBody& body) {
        std::vector<const rt::Collider*> solid;
        for (const rt::Collider* c : body.object().getComponentsInChildren<rt::Collider>()) {
            if (!c->isTrigger) solid.push_back(c);
        }
        if (solid.size() != 1 || &solid[0]->object() != &body.object() || solid[0]->shape().center != rt::Vec3(0)) {
            throw std::runtime_error("the baseline takes one centred collider per body");
        }
        return *solid[0];
    }

    void addBody(const rt::RigidBody& source, const LayerMasks& masks) {
        if (source.isKinematic || !source.useGravity) throw std::runtime_error("the baseline takes dynamic bodies");
        const rt::Collider& collider = soleCollider(source);
        btCollisionShape& shape = keep(makeShape(collider.shape(), source.transform().lossyScale()));
        const float mass = std::max(source.mass, 1e-6f);
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_friction = kFriction;
        info.m_startWorldTransform = poseOf(source.transform());
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearFactor(freeAxes(source.constraints, rt::RigidBody::FreezePositionX,
                                       rt::RigidBody::FreezePositionY, rt::RigidBody::FreezePositionZ));
        body->setAngularFactor(freeAxes(source.constraints, rt::RigidBody::FreezeRotationX,
                                        rt::RigidBody::FreezeRotationY, rt::RigidBody::FreezeRotationZ));
        body->setActivationState(DISABLE_DEACTIVATION);
        const int layer = source.object().layer();
        world_->addRigidBody(body.get(), LayerMasks::group(layer), masks.mask(layer));
        world_->damping.push_back({body.get(), source.drag, source.angularDrag, source.maxAngularVelocity});
        sources_.push_back(&source);
        bodies_.push_back(std::move(body));
    }

    btRigidBody* bodyOf(const rt::RigidBody* source) const {
        const auto found = std::find(sources_.begin(), sources_.end(), source);
        return found == sources_.end() ? nullptr : bodies_[found - sources_.begin()].get();
    }

    // The joint sits where the bodies are now: the connected frame is the own one seen from it.
    void addJoint(const rt::Joint& joint) {
        btRigidBody* own = bodyOf(joint.object().getComponent<rt::RigidBody>());
        btRigidBody* connected = bodyOf(joint.connectedBody.get());
        if (!own || (joint.connectedBody && !connected) || !joint.autoConfigureConnectedAnchor) {
            throw std::runtime_error("the baseline takes joints between the template's bodies");
        }
        const btTransform frameA = jointFrame(joint);
        const btTransform inWorld = own->getWorldTransform() * frameA;
        btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
        const btTransform frameB = connected ? connected->getWorldTransform().inverse() * inWorld : inWorld;
        constraints_.push_back(makeConstraint(joint, *own, other, frameA, frameB));
        world_->addConstraint(constraints_.back().get(), connected && !joint.enableCollision);
    }

    void addTrigger(const rt::Collider& trigger, const LayerMasks& masks) {
        btRigidBody* carrier = bodyOf(trigger.attachedRigidbody());
        if (!carrier) throw std::runtime_error("the baseline takes triggers carried by bodies");
        const rt::Transform& t = trigger.transform();
        const btTransform pose(toBt(t.rotation()), toBt(t.transformPoint(trigger.shape().center)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&keep(makeShape(trigger.shape(), t.lossyScale())));
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(pose);
        object->setFriction(kFriction);
        object->setActivationState(DISABLE_DEACTIVATION);
        const int layer = trigger.object().layer();
        world_->addCollisionObject(object.get(), LayerMasks::group(layer), masks.mask(layer));
        carrier->setIgnoreCollisionCheck(object.get(), true);  // a body's own colliders never touch
        carried_.push_back({object.get(), carrier, carrier->getWorldTransform().inverse() * pose});
        objects_.push_back(std::move(object));
    }

    // The collider pairs the bike's start told the physics to ignore.
    void ignoreIgnoredPairs(const rt::Physics& physics) {
        for (size_t a = 0; a < sources_.size(); ++a) {
            for (size_t b = a + 1; b < sources_.size(); ++b) {
                if (physics.getIgnoreCollision(soleCollider(*sources_[a]), soleCollider(*sources_[b]))) {
                    bodies_[a]->setIgnoreCollisionCheck(bodies_[b].get(), true);
                }
            }
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<const rt::RigidBody*> sources_;  // while building: the component of each body
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<Carried> carried_;
    // Last, so that it goes before the parts it was made with.
    std::unique_ptr<DampedWorld> world_ =
        std::make_unique<DampedWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    btRigidBody* body_ = nullptr;
    btRigidBody* rearWheel_ = nullptr;
    btVector3 throttle_{0, 0, 0};
};

// ---- The benchmarks.

template <class Ride>
std::unique_ptr<Ride> makeRide(benchmark::State& state) {
    try {
        return std::make_unique<Ride>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The same stretch of the ride on both sides: kTimedFrames steps from the end of the settling.
template <class Ride>
void runRideSteps(benchmark::State& state) {
    const auto ride = makeRide<Ride>(state);
    if (!ride) return;
    const float startX = ride->bikeX();
    for (auto _ : state) ride->advance();
    state.counters["metres"] = ride->bikeX() - startX;
    if (const std::string why = ride->fault(); !why.empty()) state.SkipWithError(why.c_str());
}

// Each iteration is a fresh 60 s ride; building the world is not timed. The counter is the
// simulated time over the wall-clock time of the rides.
void runRide(benchmark::State& state) {
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto ride = makeRide<RuntimeRide>(state);
        if (!ride) return;
        const auto started = std::chrono::steady_clock::now();
        state.ResumeTiming();
        for (int i = 0; i < kRideFrames; ++i) ride->advance();
        state.PauseTiming();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string why = ride->fault();
        state.ResumeTiming();
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["x_real_time"] = static_cast<double>(state.iterations()) * kRideSeconds / wallSeconds;
}

// The goal as a time: a 60 s ride at 200 times real time. Nothing runs; the time is set.
void runRealTimeBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kRideSeconds / kRealTimeGoal);
}

bool registerBikeBenchmarks() {
    benchmark::RegisterBenchmark("bike/runtime_frame", runRideSteps<RuntimeRide>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bike/bullet_step", runRideSteps<BulletRide>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bike/runtime_ride_60s", runRide)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bike/ride_60s_budget_at_200x", runRealTimeBudget)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    bench::addRatio({"bike world.frame vs raw Bullet step", "bike/runtime_frame", "", "bike/bullet_step", 1.15});
    return bench::addRatio(
        {"bike 60 s ride vs 60 s / 200 (one core)", "bike/runtime_ride_60s", "", "bike/ride_60s_budget_at_200x", 1.0});
}

[[maybe_unused]] const bool registered = registerBikeBenchmarks();

}  // namespace

// Riding the motorbike: one frame of our runtime (physics, the bike's fixed-step, update and
// contact work) with the shipped template on a 300-box track, against the same world stepped by
// Bullet directly; and how many times faster than real time a headless 60 s ride runs on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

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
#include "platform/prefs/PreferenceStore.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

constexpr float kStep = 0.02f;  // the physics step, and the frame time: one frame is one step
constexpr int kSettleFrames = 30;
constexpr int kTimedFrames = 1500;  // per repetition, so that both sides time the same 30 s stretch
constexpr float kRideSeconds = 60.0f;
constexpr int kRideFrames = static_cast<int>(kRideSeconds / kStep + 0.5f);
constexpr double kRealTimeGoal = 200.0;
const rt::Vec3 kBikeStart{0, 0.02f, 0};

// ---- The track: boxes laid end to end along +x, flats with gentle rises and falls that end
// level. Its 1800 m are more than a 60 s ride at the bike's top speed covers.

constexpr int kTrackBoxes = 300;
constexpr rt::Vec3 kTrackBoxSize{6, 1, 6};
constexpr float kSlopeCycle[] = {0, 0, 0, 2, 4, 2, 0, -2, -4, -2};  // degrees, repeated
constexpr float kTrackStartX = -10.0f;                              // the bike starts on a flat
constexpr int kGroundLayer = 0;
// Each box starts this far below the end of the one before: a wheel that meets the next box's
// edge at a level seam is thrown up, and at full throttle the bike then wheelies over backwards.
constexpr float kSeamDrop = 0.002f;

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
        topStart = topEnd - rt::Vec3(0, kSeamDrop, 0);
    }
    return boxes;
}

Motorcycle_Controller& instantiateBike(rt::World& world) {
    std::string why;
    auto bikeTemplate = world.assets().get<rt::Template>("templates/Motorbike", &why);
    if (!bikeTemplate) throw std::runtime_error("the motorbike template did not load: " + why);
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
            track.addComponent<rt::BoxCollider>().setSize(kTrackBoxSize);
        }
        return instantiateBike(world);
    }

    rt::World world_;
    Motorcycle_Controller& controller_;
};

// ---- The baseline: the same world built with Bullet alone, read from the same template, with
// our backend's settings: gravity, 10 solver iterations, friction 0.6 per pair, one tick per step
// (no sub-steps), bodies that never sleep, drag applied each tick and the spin clamped before
// integration (of dynamic bodies), the same shapes (box margins included), masses, kinematic flags,
// axis locks, joint types, frames and limits, the bike's layer rules, and triggers that follow
// their bodies.
//
// What may differ: our backend wraps every body's colliders in a compound, a single one too (a
// hand-written Bullet world gives such a body the shape itself, so what the compound costs is
// part of the ratio); it filters pairs by a callback where this uses a group mask per layer (the
// collider pairs the bike ignores lie within its layer rules); bodies and constraints may be
// added in another order; and the runtime's first throttle torque comes one step later (input
// is read in a frame's update). The rides agree closely but not bit for bit. The bike's
// components' own work (the controller casts a ground ray every step) runs only in the runtime:
// it is part of the frame the ratio is set on.

// Bullet multiplies the two frictions of a pair; this gives every pair the game's usual 0.6.
constexpr float kFriction = 0.7745967f;
constexpr float kBoxMargin = 0.04f;
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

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

struct MadeShape {
    std::unique_ptr<btCollisionShape> shape;
    float volume;  // a body's mass is spread over its colliders by volume
};

MadeShape makeShape(const rt::ShapeParams& params, const rt::Vec3& scale) {
    const rt::Vec3 s = glm::abs(scale);
    if (params.kind == rt::ShapeParams::Kind::Box) {
        const rt::Vec3 half = 0.5f * glm::abs(params.size * scale);
        auto box = std::make_unique<btBoxShape>(toBt(half));
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));  // inside thin boxes
        return {std::move(box), 8.0f * half.x * half.y * half.z};
    }
    if (params.kind == rt::ShapeParams::Kind::Sphere) {
        const float radius = params.radius * std::max({s.x, s.y, s.z});
        return {std::make_unique<btSphereShape>(radius), 4.0f / 3.0f * kPi * radius * radius * radius};
    }
    if (params.kind != rt::ShapeParams::Kind::Capsule) throw std::runtime_error("the baseline has no such shape");
    const int axis = std::clamp(params.direction, 0, 2);
    const float radius = params.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float cylinder = std::max(0.0f, params.height * s[axis] - 2.0f * radius);
    const float volume = kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
    if (axis == 0) return {std::make_unique<btCapsuleShapeX>(radius, cylinder), volume};
    if (axis == 1) return {std::make_unique<btCapsuleShape>(radius, cylinder), volume};
    return {std::make_unique<btCapsuleShapeZ>(radius, cylinder), volume};
}

btTransform colliderPose(const rt::Collider& collider) {
    const rt::Transform& t = collider.transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(collider.shape().center)));
}

btVector3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
    return {constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f};
}

// The joint's frame in its own object's frame: a hinge turns about z, a configurable joint has x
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
            if (d.angularDrag > 0.0f) {
                body.setAngularVelocity(body.getAngularVelocity() / (1.0f + d.angularDrag * seconds));
            }
        }
    }
};

// The Bullet world and everything added to it, taken out again before it is freed.
class BulletWorld {
public:
    BulletWorld() = default;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld() {
        for (const auto& c : constraints_) world_->removeConstraint(c.get());
        for (const auto& b : bodies_) world_->removeRigidBody(b.get());
        for (const auto& o : objects_) world_->removeCollisionObject(o.get());
    }

    DampedWorld& world() { return *world_; }
    btCollisionShape& keep(std::unique_ptr<btCollisionShape> shape) {
        shapes_.push_back(std::move(shape));
        return *shapes_.back();
    }
    btCollisionObject& add(std::unique_ptr<btCollisionObject> object, int group, int mask) {
        world_->addCollisionObject(object.get(), group, mask);
        objects_.push_back(std::move(object));
        return *objects_.back();
    }
    btRigidBody& add(std::unique_ptr<btRigidBody> body, int group, int mask) {
        world_->addRigidBody(body.get(), group, mask);
        bodies_.push_back(std::move(body));
        return *bodies_.back();
    }
    void add(std::unique_ptr<btTypedConstraint> constraint, bool linkedBodiesCollide) {
        world_->addConstraint(constraint.get(), !linkedBodiesCollide);
        constraints_.push_back(std::move(constraint));
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    // Last, so that it goes before the parts it was made with.
    std::unique_ptr<DampedWorld> world_ =
        std::make_unique<DampedWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
};

struct BodyShape {
    btCollisionShape* shape = nullptr;
    btTransform principal = btTransform::getIdentity();  // the body's frame in its object's
    btVector3 inertiaPerKg{0, 0, 0};
};

std::vector<const rt::Collider*> solidColliders(const rt::RigidBody& body) {
    std::vector<const rt::Collider*> solid;
    for (const rt::Collider* c : body.object().getComponentsInChildren<rt::Collider>()) {
        if (!c->isTrigger() && c->attachedRigidbody() == &body) solid.push_back(c);
    }
    const auto otherLayer = [&](const rt::Collider* c) { return c->object().layer() != body.object().layer(); };
    if (std::any_of(solid.begin(), solid.end(), otherLayer)) {
        throw std::runtime_error("the baseline takes bodies with colliders on the body's layer");
    }
    return solid;
}

// Several colliders: a compound with the body's frame at their centre of mass and along their
// principal axes, the mass spread by volume.
BodyShape compoundOf(const rt::RigidBody& body, const std::vector<const rt::Collider*>& colliders, BulletWorld& into) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
    const btTransform toObject = poseOf(body.transform()).inverse();
    std::vector<btScalar> masses;
    for (const rt::Collider* c : colliders) {
        MadeShape made = makeShape(c->shape(), c->transform().lossyScale());
        compound->addChildShape(toObject * colliderPose(*c), &into.keep(std::move(made.shape)));
        masses.push_back(made.volume);
    }
    const float total = std::accumulate(masses.begin(), masses.end(), 0.0f);
    for (btScalar& m : masses) m = total > 0.0f ? m / total : 1.0f / static_cast<float>(masses.size());
    BodyShape out;
    compound->calculatePrincipalAxisTransform(masses.data(), out.principal, out.inertiaPerKg);
    const btTransform toPrincipal = out.principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    out.shape = &into.keep(std::move(compound));
    return out;
}

// One centred collider is the body's shape itself; none, an empty shape with the inertia of a
// solid sphere of radius 0.5, as our backend gives it.
BodyShape bodyShape(const rt::RigidBody& body, BulletWorld& into) {
    const std::vector<const rt::Collider*> colliders = solidColliders(body);
    if (colliders.empty()) {
        return {&into.keep(std::make_unique<btEmptyShape>()), btTransform::getIdentity(), {0.1f, 0.1f, 0.1f}};
    }
    const rt::Collider& first = *colliders.front();
    if (colliders.size() > 1 || &first.object() != &body.object() || first.shape().center != rt::Vec3(0)) {
        return compoundOf(body, colliders, into);
    }
    BodyShape out;
    out.shape = &into.keep(makeShape(first.shape(), body.transform().lossyScale()).shape);
    out.shape->calculateLocalInertia(1.0f, out.inertiaPerKg);
    return out;
}

class BulletRide {
public:
    BulletRide() {
        rt::World source;  // the template's bike, read and then dropped
        Motorcycle_Controller& controller = instantiateBike(source);
        source.frame(0.0f);  // runs the bike's start, which sets its layer rules; no step
        DampedWorld& world = bullet_.world();
        world.setGravity(toBt(source.physics().gravity));
        world.getSolverInfo().m_numIterations = source.physics().solverIterations;
        world.setForceUpdateAllAabbs(false);
        const LayerMasks masks(source.physics());
        addTrack(masks);
        addBike(source, masks);
        body_ = bodyOf(controller.body.get());
        rearWheel_ = bodyOf(controller.rearWheel.get());
        throttle_ = btVector3(0, 0, -controller.speed * kStep);
        sources_.clear();  // the components go with `source`
        for (int i = 0; i < kSettleFrames; ++i) step(false);
    }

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
        // The step updates the bounds of active objects, these among them.
        for (const Carried& c : carried_) c.object->setWorldTransform(c.carrier->getWorldTransform() * c.offset);
        bullet_.world().stepSimulation(kStep, 0);
    }

    // Static boxes never pair with each other: a solid pair needs a dynamic body.
    void addTrack(const LayerMasks& masks) {
        const int mask = masks.mask(kGroundLayer) & ~LayerMasks::group(kGroundLayer);
        rt::ShapeParams params;
        params.kind = rt::ShapeParams::Kind::Box;
        params.size = kTrackBoxSize;
        for (const TrackBox& box : trackLayout()) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&bullet_.keep(makeShape(params, {1, 1, 1}).shape));
            object->setWorldTransform(btTransform(toBt(box.rotation), toBt(box.position)));
            object->setFriction(kFriction);
            object->setActivationState(ISLAND_SLEEPING);
            bullet_.add(std::move(object), LayerMasks::group(kGroundLayer), mask);
        }
    }

    // Bodies first (in the template's order), then their joints and the triggers they carry.
    void addBike(rt::World& source, const LayerMasks& masks) {
        for (const auto& object : source.objects()) {
            if (const auto* body = object->getComponent<rt::RigidBody>()) addBody(*body, masks);
        }
        for (const auto& object : source.objects()) {
            for (const rt::Joint* joint : object->getComponents<rt::Joint>()) addJoint(*joint);
            for (const rt::Collider* collider : object->getComponents<rt::Collider>()) {
                if (collider->isTrigger()) addTrigger(*collider, masks);
            }
        }
    }

    // A kinematic body has no mass and follows its object, which stands still in the template.
    void addBody(const rt::RigidBody& source, const LayerMasks& masks) {
        if (!source.useGravity) throw std::runtime_error("the baseline takes bodies under gravity");
        const BodyShape shape = bodyShape(source, bullet_);
        const float mass = source.isKinematic ? 0.0f : std::max(source.mass, 1e-6f);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.shape, shape.inertiaPerKg * mass);
        info.m_friction = kFriction;
        info.m_startWorldTransform = poseOf(source.transform()) * shape.principal;
        auto body = std::make_unique<btRigidBody>(info);
        if (source.isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        body->setLinearFactor(freeAxes(source.constraints, rt::RigidBody::FreezePositionX,
                                       rt::RigidBody::FreezePositionY, rt::RigidBody::FreezePositionZ));
        body->setAngularFactor(freeAxes(source.constraints, rt::RigidBody::FreezeRotationX,
                                        rt::RigidBody::FreezeRotationY, rt::RigidBody::FreezeRotationZ));
        body->setActivationState(DISABLE_DEACTIVATION);
        const int layer = source.object().layer();
        btRigidBody& added = bullet_.add(std::move(body), LayerMasks::group(layer), masks.mask(layer));
        if (!source.isKinematic) {
            bullet_.world().damping.push_back({&added, source.drag, source.angularDrag, source.maxAngularVelocity});
        }
        sources_.push_back({&source, &added});
    }

    btRigidBody* bodyOf(const rt::RigidBody* source) const {
        const auto same = [&](const auto& s) { return s.first == source; };
        const auto found = std::find_if(sources_.begin(), sources_.end(), same);
        return found == sources_.end() ? nullptr : found->second;
    }

    // The joint sits where the bodies are now: the connected frame is the own one seen from it.
    void addJoint(const rt::Joint& joint) {
        btRigidBody* own = bodyOf(joint.object().getComponent<rt::RigidBody>());
        btRigidBody* connected = bodyOf(joint.connectedBody.get());
        if (!own || (joint.connectedBody && !connected) || !joint.autoConfigureConnectedAnchor) {
            throw std::runtime_error("the baseline takes joints between the template's bodies");
        }
        const btTransform inWorld = poseOf(joint.transform()) * jointFrame(joint);
        const btTransform frameA = own->getWorldTransform().inverse() * inWorld;
        btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
        const btTransform frameB = connected ? connected->getWorldTransform().inverse() * inWorld : inWorld;
        bullet_.add(makeConstraint(joint, *own, other, frameA, frameB), !connected || joint.enableCollision);
    }

    void addTrigger(const rt::Collider& trigger, const LayerMasks& masks) {
        btRigidBody* carrier = bodyOf(trigger.attachedRigidbody());
        if (!carrier) throw std::runtime_error("the baseline takes triggers carried by bodies");
        const btTransform pose = colliderPose(trigger);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&bullet_.keep(makeShape(trigger.shape(), trigger.transform().lossyScale()).shape));
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(pose);
        object->setFriction(kFriction);
        object->setActivationState(DISABLE_DEACTIVATION);
        const int layer = trigger.object().layer();
        btCollisionObject& added = bullet_.add(std::move(object), LayerMasks::group(layer), masks.mask(layer));
        carrier->setIgnoreCollisionCheck(&added, true);  // a body's own colliders never touch
        carried_.push_back({&added, carrier, carrier->getWorldTransform().inverse() * pose});
    }

    BulletWorld bullet_;
    // While building: each body's component, whose world goes when the building is done.
    std::vector<std::pair<const rt::RigidBody*, btRigidBody*>> sources_;
    std::vector<Carried> carried_;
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

// The names the reporter sees: a fixed iteration count and manual time show in them.
std::string withIterations(const char* name, int iterations) {
    return std::string(name) + "/iterations:" + std::to_string(iterations);
}

bool registerBikeBenchmarks() {
    const char* const runtimeFrame = "bike/runtime_frame";
    const char* const bulletStep = "bike/bullet_step";
    const char* const ride = "bike/runtime_ride_60s";
    const char* const budget = "bike/ride_60s_budget_at_200x";
    benchmark::RegisterBenchmark(runtimeFrame, runRideSteps<RuntimeRide>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(bulletStep, runRideSteps<BulletRide>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(ride, runRide)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(budget, runRealTimeBudget)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    bench::addRatio({"bike world.frame vs raw Bullet step", withIterations(runtimeFrame, kTimedFrames), "",
                     withIterations(bulletStep, kTimedFrames), 1.10});
    bench::addFigure({"headless 60 s bike ride, times real time", withIterations(ride, 1), "x_real_time", "", "x",
                      kRealTimeGoal, true});
    return bench::addRatio({"bike 60 s ride vs 60 s / 200 (one core)", withIterations(ride, 1), "",
                            withIterations(budget, 1) + "/manual_time", 1.0});
}

[[maybe_unused]] const bool registered = registerBikeBenchmarks();

}  // namespace

// Driving the car: one frame of our runtime (the car's fixed step, the raycast vehicle, the wheel
// probes and models, its scripts) with the shipped template at full throttle on a flat track,
// against the same car stepped by Bullet directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "bench/RatioReport.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr float kStep = 0.02f;  // one frame is one physics step
// At 0.02 s a frame this is 0.6 s without throttle, for the car to settle on its suspension before
// timing begins.
constexpr int kSettleFrames = 30;
constexpr int kTimedFrames = 1500;  // 30 s: the car reaches its top speed and holds it
// The tiles centre on z = 0, 400, ..., 1600, so the ground ends at z = 1800. A car starting at 0
// can average about 60 m/s over the 30 timed seconds before it runs off the end; lengthen the
// track along with kTimedFrames.
constexpr int kTiles = 5;           // 400 m squares along +z from z = -200
constexpr float kTileSize = 400.0f;
// Bullet multiplies the two frictions of a pair; the game's usual 0.6.
constexpr float kFriction = 0.7745967f;
constexpr float kBoxMargin = 0.04f;

// The returned reference points into the given world and dies with it. Failures are thrown, and
// runDriveSteps turns them into a skipped benchmark. Exactly four wheels are required because
// BulletDrive::onTick addresses wheels 0 to 3 by index.
rt::CarPhysics& instantiateCar(rt::World& world) {
    std::string why;
    auto carTemplate = world.assets().get<rt::Template>("templates/Car", &why);
    if (!carTemplate) throw std::runtime_error("the car template did not load: " + why);
    rt::SceneObject* car = world.instantiate(*carTemplate, {0, 0, 0}, rt::identityRotation());
    auto* physics = car ? car->getComponent<rt::CarPhysics>() : nullptr;
    if (!physics || !physics->body() || physics->wheels.size() != 4) throw std::runtime_error("the car is incomplete");
    return *physics;
}

// An empty string means a good run. upY is the vertical part of the car's unit up axis, the cosine
// of its tilt, so 0.9 allows about 26 degrees. The 100 m limit catches a car that stood still,
// whose time would not be that of driving.
std::string driveFault(float y, float upY, float z) {
    if (y < -1.0f) return "the car left the track";
    if (upY < 0.9f) return "the car tipped";
    if (z < 100.0f) return "the car did not drive";
    return {};
}

// ---- Our runtime.

class RuntimeDrive {
public:
    RuntimeDrive() : car_(prepare(world_)) {
        for (int i = 0; i < kSettleFrames; ++i) advance();
        world_.input().scripted().setAxis("Vertical", 1);
    }
    void advance() { world_.frame(kStep); }
    float carZ() const { return car_.transform().position().z; }
    std::string fault() const {
        // The clocks agree only if the fixed steps covered as much time as the frames did. A
        // skipped or doubled step would part them, and the comparison with Bullet's single step
        // would not be like for like.
        if (world_.time().fixedTime != world_.time().time) return "a frame ran other than one physics step";
        const rt::Transform& t = car_.transform();
        return driveFault(t.position().y, t.up().y, t.position().z);
    }

private:
    // Static because it runs while the members are being initialised, before car_ is bound. It
    // needs a finished world, so world_ must stay declared ahead of car_.
    static rt::CarPhysics& prepare(rt::World& world) {
        for (int i = 0; i < kTiles; ++i) {
            rt::SceneObject& tile = world.createObject("Track");
            tile.setTag("Ground");
            tile.transform().setPosition({0, -0.5f, kTileSize * static_cast<float>(i)});
            tile.addComponent<rt::BoxCollider>().setSize({kTileSize, 1, kTileSize});
        }
        return instantiateCar(world);
    }

    rt::World world_;
    rt::CarPhysics& car_;
};

// ---- The baseline: the same car in Bullet alone, read from the same template: its box
// colliders in one compound whose frame keeps the car's axes, at the centre of mass moved by the
// car's offset; the same mass, drag, wheels, tuning and throttle (full engine force on the rear
// wheels below the top speed), the vehicle run at the start of each tick, rays that skip the car.
// What it leaves out is the runtime's own work: the wheel colliders' probes (which take the
// vehicle's rays), the wheel models, the car's scripts and the frame around them.

btVector3 toBt(const rt::Vec3& v) { return {v.x, v.y, v.z}; }

// Finds the nearest hit along a wheel's ray while ignoring the car itself. Without the exclusion,
// a ray crossing the car's own boxes could report the chassis as ground.
class SkipCarRays : public btVehicleRaycaster {
public:
    SkipCarRays(btDynamicsWorld& world, const btCollisionObject& car) : world_(world), car_(car) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Nearest : btCollisionWorld::ClosestRayResultCallback {
            Nearest(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
                : ClosestRayResultCallback(a, b), skip_(skip) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &skip_ && ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& skip_;
        } nearest(from, to, car_);
        world_.rayTest(from, to, nearest);
        // btRaycastVehicle reads null as a wheel with no ground under it; a non-null return must
        // come with the three result fields filled in.
        if (!nearest.hasHit()) return nullptr;
        result.m_hitPointInWorld = nearest.m_hitPointWorld;
        result.m_hitNormalInWorld = nearest.m_hitNormalWorld.normalized();
        result.m_distFraction = nearest.m_closestHitFraction;
        return const_cast<btCollisionObject*>(nearest.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& car_;
};

class BulletDrive {
public:
    // The source world lives only as long as this constructor, so addBody and addVehicle copy out
    // what they need and keep no reference to the car. addBody goes first because the wheels are
    // placed relative to centre_, and both precede the first advance(), whose tick callback uses
    // body_ and vehicle_.
    BulletDrive() {
        rt::World source;
        const rt::CarPhysics& car = instantiateCar(source);
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = 10;
        // The final true asks for the callback before the tick is simulated, so the wheel forces
        // act within that same tick. The this pointer becomes the world's user info, which onTick
        // casts back.
        world_.setInternalTickCallback(&BulletDrive::onTick, this, true);
        addTrack();
        addBody(car);
        addVehicle(car);
        for (int i = 0; i < kSettleFrames; ++i) advance();
        throttle_ = true;
    }
    // Tiles and body are declared after world_ and so are destroyed before it; removing them here
    // keeps the world's destructor from touching freed objects. The loop runs backwards because a
    // removal shrinks the array.
    ~BulletDrive() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = world_.getCollisionObjectArray()[i];
            if (auto* body = btRigidBody::upcast(o)) {
                world_.removeRigidBody(body);
            } else {
                world_.removeCollisionObject(o);
            }
        }
    }

    // A maximum of 0 substeps makes Bullet take one tick of exactly kStep, without its time
    // accumulator.
    void advance() { world_.stepSimulation(kStep, 0); }
    float carZ() const { return body_->getWorldTransform().getOrigin().z(); }
    std::string fault() const {
        const btTransform t = body_->getWorldTransform();
        return driveFault(t.getOrigin().y(), t.getBasis().getColumn(1).y(), t.getOrigin().z());
    }

private:
    void addTrack() {
        tileShape_ = std::make_unique<btBoxShape>(btVector3(0.5f * kTileSize, 0.5f, 0.5f * kTileSize));
        tileShape_->setMargin(kBoxMargin);
        for (int i = 0; i < kTiles; ++i) {
            auto& tile = tiles_.emplace_back(std::make_unique<btCollisionObject>());
            tile->setCollisionShape(tileShape_.get());
            tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, kTileSize * i)));
            tile->setFriction(kFriction);
            world_.addCollisionObject(tile.get());
        }
    }

    // Places the boxes in the car root's frame, works out mass properties from their volumes, then
    // shifts the boxes so the centre of mass becomes the origin, where Bullet takes a body's
    // centre of mass to be. Leaves centre_ set for addVehicle.
    void addBody(const rt::CarPhysics& car) {
        const rt::Transform& root = car.transform();
        compound_ = std::make_unique<btCompoundShape>();
        std::vector<btScalar> masses;
        float volume = 0.0f;
        for (const rt::BoxCollider* box : car.object().getComponentsInChildren<rt::BoxCollider>()) {
            const rt::Vec3 half = 0.5f * box->size();
            auto& shape = boxes_.emplace_back(std::make_unique<btBoxShape>(toBt(half)));
            shape->setMargin(kBoxMargin);
            const rt::Vec3 centre = root.inverseTransformPoint(box->transform().transformPoint(box->center()));
            compound_->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(centre)), shape.get());
            masses.push_back(8.0f * half.x * half.y * half.z);
            volume += masses.back();
        }
        // The shares now add up to 1, so the inertia computed below is that of a 1 kg car and can
        // be scaled by the real mass. Boxes of 6 and 2 cubic metres get 0.75 and 0.25.
        for (btScalar& m : masses) m /= volume;
        btTransform principal;
        btVector3 inertia;
        compound_->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btMatrix3x3 axes = principal.getBasis();
        // The principal axes may be turned against the car's. Rotating the inertia back and
        // keeping only its diagonal lets the body frame stay aligned with the car, so column 1
        // remains up and column 2 forward, as fault() and onTick expect.
        const btMatrix3x3 tensor = axes.scaled(inertia) * axes.transpose();
        const btVector3 inertiaPerKg(tensor[0][0], tensor[1][1], tensor[2][2]);
        centre_ = principal.getOrigin() + toBt(car.centerOfMassOffset);
        for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
            btTransform child = compound_->getChildTransform(i);
            child.setOrigin(child.getOrigin() - centre_);
            compound_->updateChildTransform(i, child, false);
        }
        compound_->recalculateLocalAabb();
        const float mass = car.body()->mass;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), inertiaPerKg * mass);
        info.m_friction = kFriction;
        body_ = std::make_unique<btRigidBody>(info);
        // With the origin at the centre of mass, placing the body at centre_ puts the car's root
        // at the world origin.
        body_->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre_));
        body_->setActivationState(DISABLE_DEACTIVATION);
        angularDrag_ = car.body()->angularDrag;
        world_.addRigidBody(body_.get());
    }

    void addVehicle(const rt::CarPhysics& car) {
        raycaster_ = std::make_unique<SkipCarRays>(world_, *body_);
        const btRaycastVehicle::btVehicleTuning tuning;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body_.get(), raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        const rt::Transform& root = car.transform();
        for (size_t i = 0; i < car.wheels.size(); ++i) {
            const rt::WheelCollider& w = *car.wheels[i];
            const rt::Vec3 point = root.inverseTransformPoint(w.transform().transformPoint(w.center));
            // Connection points are relative to the centre of mass, hence the subtraction. The
            // first two wheels are marked as front ones, matching onTick, which drives only wheels
            // 2 and 3.
            btWheelInfo& info = vehicle_->addWheel(toBt(point) - centre_, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                   w.suspensionDistance, w.radius, tuning, i < 2);
            // Bullet takes the travel in centimetres, to either side of the rest length. A
            // suspensionDistance of 0.3 gives 30, so the suspension may range from 0 to 0.6 m.
            info.m_maxSuspensionTravelCm = w.suspensionDistance * 100.0f;
            info.m_maxSuspensionForce = BT_LARGE_FLOAT;
            info.m_suspensionStiffness = car.suspensionStiffness;
            info.m_wheelsDampingRelaxation = car.suspensionDamping;
            info.m_wheelsDampingCompression = car.suspensionCompression;
            info.m_frictionSlip = car.frictionSlip;
            info.m_rollInfluence = car.rollInfluence;
        }
        engineForce_ = car.engineForce;
        idleBrake_ = car.idleBrakeForce;
        topSpeed_ = car.topSpeed;
    }

    // The vehicle is not added to the world as an action, so this is the one place that updates
    // it. Inputs are set before updateVehicle(), which turns them into impulses on the body.
    static void onTick(btDynamicsWorld* world, btScalar seconds) {
        auto* self = static_cast<BulletDrive*>(world->getWorldUserInfo());
        btRigidBody& body = *self->body_;
        body.setAngularVelocity(body.getAngularVelocity() / (1.0f + self->angularDrag_ * seconds));
        // Speed along the car's forward axis, times 3.6 for km/h, the unit it is compared in: 10
        // m/s counts as 36. At or above topSpeed_ the engine gives nothing, and it returns once
        // the car drops below.
        const float along = body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2)) * 3.6f;
        const float engine = self->throttle_ && along < self->topSpeed_ ? self->engineForce_ : 0.0f;
        for (int i = 0; i < 4; ++i) {
            self->vehicle_->applyEngineForce(i >= 2 ? engine : 0.0f, i);
            // Bullet takes the brake as an impulse limit for the tick, so the idle force is
            // multiplied by the tick's length; the engine value is a force, which Bullet
            // multiplies by time itself.
            self->vehicle_->setBrake(self->throttle_ ? 0.0f : self->idleBrake_ * seconds, i);
            self->vehicle_->setSteeringValue(0.0f, i);
        }
        self->vehicle_->updateVehicle(seconds);
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    // Shapes come before the objects that point to them, and body_ and raycaster_ before vehicle_,
    // so reverse destruction frees the users first.
    std::unique_ptr<btBoxShape> tileShape_;
    std::vector<std::unique_ptr<btCollisionObject>> tiles_;
    std::vector<std::unique_ptr<btBoxShape>> boxes_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btVector3 centre_{0, 0, 0};
    float angularDrag_ = 0.0f;
    float engineForce_ = 0.0f;
    float idleBrake_ = 0.0f;
    float topSpeed_ = 0.0f;
    bool throttle_ = false;
};

template <class Drive>
void runDriveSteps(benchmark::State& state) {
    std::unique_ptr<Drive> drive;
    try {
        drive = std::make_unique<Drive>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const float startZ = drive->carZ();
    for (auto _ : state) drive->advance();
    state.counters["metres"] = drive->carZ() - startZ;
    // Checked after the loop so that it adds nothing to the timing; an error here voids the
    // measurement.
    if (const std::string why = drive->fault(); !why.empty()) state.SkipWithError(why.c_str());
}

bool registerCarBenchmarks() {
    const char* const runtimeFrame = "car/runtime_frame";
    const char* const bulletStep = "car/bullet_step";
    benchmark::RegisterBenchmark(runtimeFrame, runDriveSteps<RuntimeDrive>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(bulletStep, runDriveSteps<BulletDrive>)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    // A lone car's Bullet step is a few microseconds, so the frame's own work shows large in the
    // ratio. The wheel probes take the vehicle's own suspension rays, which the next step reuses.
    const std::string suffix = "/iterations:" + std::to_string(kTimedFrames);
    // Google Benchmark appends a fixed iteration count to the name, as in
    // car/runtime_frame/iterations:1500, so the ratio has to refer to the results by their
    // suffixed names.
    return bench::addRatio(
        {"car world.frame vs raw Bullet raycast vehicle", runtimeFrame + suffix, "", bulletStep + suffix, 1.4});
}

[[maybe_unused]] const bool registered = registerCarBenchmarks();

}  // namespace

/*
 * Gives car components their Bullet raycast vehicles and keeps these matched to the bodies under
 * them. In a refresh, shiftCentresOfMass and removeOutdated come before the bodies are rebuilt,
 * and build comes after, making vehicles on the bodies then in the world. In a tick, drive applies
 * the wheels' forces; after the step, placeWheelModels and castSuspensionRays read the moved
 * bodies. The rays cast there serve twice: suspensionRayOf hands them to wheel probes, and CarRays
 * replays them to the next drive while the simulation's revision stands.
 */
#include "platform/physics/bullet/CarTable.h"

#include <bit>
#include <cstdint>

#include "platform/core/SceneObject.h"
#include "platform/physics/CarPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/Convert.h"

namespace rt::bullet {
namespace {

// The wheel's axle points left, so that the raycast vehicle's forward (up × axle) is +z.
const btVector3 kAxle(-1, 0, 0);

// Stricter than ==, since 0.0 and -0.0 differ here; such a mismatch costs no more than a fresh
// cast. The unused fourth component of the vectors is left out.
bool sameBits(const btVector3& a, const btVector3& b) {
    return std::bit_cast<uint32_t>(a.x()) == std::bit_cast<uint32_t>(b.x()) &&
           std::bit_cast<uint32_t>(a.y()) == std::bit_cast<uint32_t>(b.y()) &&
           std::bit_cast<uint32_t>(a.z()) == std::bit_cast<uint32_t>(b.z());
}

}  // namespace

CarRays::CarRays(Simulation& simulation, const BodyBinding& body, uint32_t layerMask)
    : simulation_(simulation), world_(simulation.world()), body_(body), layerMask_(layerMask) {
    kept_.reserve(4);
}

// One revision stamps the whole set, so this must run before the castAndKeep calls it covers.
void CarRays::startKeeping() {
    kept_.clear();
    keptAt_ = simulation_.revision();
}

bool CarRays::castAndKeep(const btVector3& from, const btVector3& to, RayHit& hit) {
    const bool found = cast(from, to, hit);
    // Misses are kept too, so a wheel hanging in the air also saves its second cast.
    kept_.push_back({from, to, found, hit});
    return found;
}

void* CarRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    RayHit hit;
    const Kept* kept = keptFor(from, to);
    if (kept) hit = kept->hit;
    // On a miss the result stays as the caller set it.
    if (!(kept ? kept->found : cast(from, to, hit))) return nullptr;
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return hit.collider;  // the vehicle only asks whether there is one
}

bool CarRays::cast(const btVector3& from, const btVector3& to, RayHit& hit) const {
    RayRequest request;
    request.from = from;
    request.to = to;
    request.layerMask = layerMask_;
    request.hitTriggers = false;
    request.skipBody = &body_;
    return bullet::castRay(world_, request, hit);
}

// The pointer leads into kept_, so it holds only until the next startKeeping or castAndKeep.
const CarRays::Kept* CarRays::keptFor(const btVector3& from, const btVector3& to) const {
    if (keptAt_ != simulation_.revision()) return nullptr;
    for (const Kept& k : kept_) {
        if (sameBits(k.from, from) && sameBits(k.to, to)) return &k;
    }
    return nullptr;
}

CarBinding& CarTable::add(CarPhysics& car, uint64_t serial) {
    auto binding = std::make_unique<CarBinding>();
    binding->component = &car;
    binding->serial = serial;
    cars_.push_back(std::move(binding));
    // The record sits behind a unique_ptr, so this reference survives growth of the vector, until
    // removeOutdated erases the record.
    return *cars_.back();
}

BodyBinding* CarTable::bodyOf(const CarBinding& car) {
    const RigidBody* body = car.component ? car.component->body() : nullptr;
    return body ? body->binding : nullptr;
}

bool CarTable::wanted(const CarBinding& car, const BodyBinding* body) {
    return car.component && car.component->object().activeInHierarchy() && body && body->inWorld &&
           !body->applied.kinematic;
}

void CarTable::shiftCentresOfMass() {
    for (const auto& car : cars_) {
        BodyBinding* body = bodyOf(*car);
        if (!body) continue;
        const Vec3 offset = car->component->centerOfMassOffset;
        // The flag is tested as well as the offset: a body not yet marked goes stale once even if
        // its offset already matches, and later refreshes with the same offset leave it alone.
        if (body->keepsObjectAxes && body->centerOfMassOffset == offset) continue;
        body->keepsObjectAxes = true;
        body->centerOfMassOffset = offset;
        body->stale = true;
    }
}

void CarTable::removeOutdated() {
    for (const auto& car : cars_) {
        if (!car->vehicle) continue;
        // The order matters: the stored body is dereferenced only after it proved to be the one
        // the car has now. The generation then catches a body that is the same record but was
        // taken out of the world since.
        const bool current =
            car->component && bodyOf(*car) == car->body && car->body->generation == car->bodyGeneration;
        if (!current) remove(*car);
    }
    std::erase_if(cars_, [](const auto& car) { return !car->component; });
}

void CarTable::build(Simulation& simulation, float stepSeconds) {
    for (const auto& car : cars_) {
        BodyBinding* body = bodyOf(*car);
        const bool want = wanted(*car, body);
        if (car->vehicle && !want) remove(*car);
        if (!car->vehicle && want) make(*car, *body, simulation);
        if (!car->vehicle) continue;
        // Tuning and controls are handed over at every build, not just when the vehicle is made,
        // so edited values take effect without remaking it.
        applyTuning(*car);
        applyControls(*car, stepSeconds);
    }
}

// The wheels are fixed where their colliders are now, in the body's frame.
void CarTable::make(CarBinding& car, BodyBinding& body, Simulation& simulation) {
    const CarPhysics& c = *car.component;
    const Transform& carTransform = c.transform();
    // Takes points from the car's frame to that of the Bullet body. With a principal frame shifted
    // by (0, -0.5, 0) and not turned, a wheel at (1, 0, 1.5) lands at (1, 0.5, 1.5). Directions go
    // through the basis alone, as the shift must not touch them.
    const btTransform toBody = body.principal.inverse();
    const uint32_t layerMask = ~filter_.ignoredLayersOf(c.object().layer());
    car.raycaster = std::make_unique<CarRays>(simulation, body, layerMask);
    const btRaycastVehicle::btVehicleTuning tuning;
    car.vehicle = std::make_unique<btRaycastVehicle>(tuning, body.body.get(), car.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    car.vehicle->setCoordinateSystem(0, 1, 2);
    car.slots.clear();
    car.rays.reserve(c.wheels.size());
    for (size_t slot = 0; slot < c.wheels.size(); ++slot) {
        const WheelCollider* wheel = c.wheels[slot].get();
        // Empty slots get no vehicle wheel, so the two numberings can part: wheels {A, none, B}
        // give slots {0, 2}. Code that goes from a vehicle wheel back to the component must pass
        // through slots.
        if (!wheel) continue;
        const Transform& t = wheel->transform();
        const Vec3 point = carTransform.inverseTransformPoint(t.transformPoint(wheel->center));
        const Vec3 down = glm::inverse(carTransform.rotation()) * -t.up();
        const bool steers = static_cast<int>(slot) < c.steeringWheels;
        car.vehicle->addWheel(toBody * toBt(point), toBody.getBasis() * toBt(down), toBody.getBasis() * kAxle,
                              wheel->suspensionDistance, wheel->radius, tuning, steers);
        car.slots.push_back(static_cast<int>(slot));
    }
    car.body = &body;
    car.bodyGeneration = body.generation;
}

void CarTable::remove(CarBinding& car) {
    // The vehicle goes first because it holds a plain pointer to the raycaster.
    car.vehicle.reset();
    car.raycaster.reset();
    car.body = nullptr;
}

// The suspension may travel its whole rest length either way; its force is not capped, so that
// any mass of body can stand on it.
void CarTable::applyTuning(CarBinding& car) {
    const CarPhysics& c = *car.component;
    for (int i = 0; i < car.vehicle->getNumWheels(); ++i) {
        btWheelInfo& info = car.vehicle->getWheelInfo(i);
        const size_t slot = static_cast<size_t>(car.slots[i]);
        // If the slot is now empty or past the end, the wheel keeps its last radius and rest
        // length.
        if (const WheelCollider* wheel = slot < c.wheels.size() ? c.wheels[slot].get() : nullptr) {
            info.m_wheelsRadius = wheel->radius;
            info.m_suspensionRestLength1 = wheel->suspensionDistance;
        }
        // Bullet wants this in centimetres: a rest length of 0.3 gives 30.
        info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
        info.m_maxSuspensionForce = BT_LARGE_FLOAT;
        info.m_suspensionStiffness = c.suspensionStiffness;
        info.m_wheelsDampingRelaxation = c.suspensionDamping;
        info.m_wheelsDampingCompression = c.suspensionCompression;
        info.m_frictionSlip = c.frictionSlip;
        info.m_rollInfluence = c.rollInfluence;
    }
}

// The vehicle takes the brake as the largest impulse a wheel may give in one step.
void CarTable::applyControls(CarBinding& car, float stepSeconds) {
    const CarPhysics& c = *car.component;
    const CarControls controls = c.controls();
    for (int i = 0; i < car.vehicle->getNumWheels(); ++i) {
        const bool steers = car.slots[i] < c.steeringWheels;
        // Without all-wheel drive the steering wheels get no engine force: with four wheels and
        // steeringWheels 2, slots 0 and 1 steer while 2 and 3 drive. Each driven wheel gets the
        // full engineForce, not a share.
        const bool driven = c.allWheelDrive || !steers;
        car.vehicle->setSteeringValue(steers ? glm::radians(controls.steerAngle) : 0.0f, i);
        car.vehicle->applyEngineForce(driven ? controls.engineForce : 0.0f, i);
        // Force times step length is an impulse: 3000 over 0.02 s gives 60. Driven or not, the
        // wheel brakes.
        car.vehicle->setBrake(controls.brakeForce * stepSeconds, i);
    }
}

// Before the solver, so that the wheels' impulses and gravity meet in the same step: a car at rest
// then reads no speed.
void CarTable::drive(float seconds) {
    for (const auto& car : cars_) {
        if (car->vehicle) car->vehicle->updateVehicle(seconds);
    }
}

void CarTable::placeWheelModels() {
    for (const auto& car : cars_) {
        if (!car->vehicle || !car->component) continue;
        const std::vector<Ref<SceneObject>>& models = car->component->wheelModels;
        for (int i = 0; i < car->vehicle->getNumWheels(); ++i) {
            const size_t slot = static_cast<size_t>(car->slots[i]);
            SceneObject* model = slot < models.size() ? models[slot].get() : nullptr;
            if (!model) continue;
            // Recomputes the wheel's pose from the body as the step left it; false means the
            // body's own transform, not the motion state's interpolated one.
            car->vehicle->updateWheelTransform(i, false);
            const btTransform& pose = car->vehicle->getWheelTransformWS(i);
            model->transform().setPositionAndRotation(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
        }
    }
}

// The segment as btRaycastVehicle::rayCast reckons it, step for step, so that the next tick's
// cast from an unmoved body asks for the same bits.
void CarTable::castSuspensionRays() {
    for (const auto& car : cars_) {
        // Cleared before the vehicle check, so a car that lost its vehicle offers no old answers.
        car->rays.clear();
        if (!car->vehicle || !car->component) continue;
        car->raycaster->startKeeping();
        const std::vector<Ref<WheelCollider>>& wheels = car->component->wheels;
        for (int i = 0; i < car->vehicle->getNumWheels(); ++i) {
            btWheelInfo& info = car->vehicle->getWheelInfo(i);
            // Brings the hard point and direction up to the body's new pose; without it the
            // segment would start where the wheel was before the step.
            car->vehicle->updateWheelTransformsWS(info, false);
            const btScalar length = info.getSuspensionRestLength() + info.m_wheelsRadius;
            const btVector3 along = info.m_raycastInfo.m_wheelDirectionWS * length;
            const btVector3& from = info.m_raycastInfo.m_hardPointWS;
            const btVector3 to = from + along;
            const size_t slot = static_cast<size_t>(car->slots[i]);
            // An entry is added even when the slot has no collider, which keeps rays indexed by
            // vehicle wheel.
            SuspensionRay& ray = car->rays.emplace_back();
            ray.wheel = slot < wheels.size() ? wheels[slot].get() : nullptr;
            ray.length = length;
            ray.hit = car->raycaster->castAndKeep(from, to, ray.found);
        }
    }
}

// A returned ray may still be a miss, which its hit field tells. The pointer leads into the car's
// rays, so it must not be held past the next castSuspensionRays.
const SuspensionRay* CarTable::suspensionRayOf(const WheelCollider& wheel, uint32_t layerMask,
                                               const BodyBinding* skipBody) const {
    for (const auto& car : cars_) {
        if (car->rays.empty() || car->raycaster->layerMask() != layerMask || &car->raycaster->body() != skipBody) {
            continue;
        }
        for (const SuspensionRay& ray : car->rays) {
            if (ray.wheel == &wheel) return &ray;
        }
    }
    return nullptr;
}

}  // namespace rt::bullet

/*
 * Keeps a Bullet world in step with the engine's physics components. Components register and are
 * forgotten through add and forget, which touch only their records and mark the backend changed;
 * refresh later turns those records into Bullet shapes, bodies, joints and cars. A step refreshes
 * first, simulates, writes the poses back, then casts the wheel rays and collects contacts for a
 * later dispatch. Ray casts and body lookups refresh only if something registered or was forgotten
 * since the last refresh.
 */
#include "platform/physics/bullet/Backend.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/CarPhysics.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/RayCast.h"

namespace rt::bullet {
namespace {
constexpr float kLongestRay = 1.0e5f;  // an infinite ray is cast this far
}

Backend::Backend(World& world, const Physics& settings)
    : world_(world), settings_(settings), simulation_(filter_), colliders_(filter_), cars_(filter_) {
    // The spin cap holds through the whole tick: a torque impulse given since the last tick is
    // cut back before the solver turns it into grip (a wheel spun past its cap would otherwise
    // drive the body faster than the cap allows), and the solver's own result is cut back again.
    simulation_.beforeTick = [this](float seconds) {
        // Runs in this order so that the cars drive on velocities already damped and capped.
        bodies_.applyDrag(seconds);
        bodies_.clampAngularVelocities();
        cars_.drive(seconds);
    };
    simulation_.beforeIntegrate = [this] { bodies_.clampAngularVelocities(); };
}

Backend::~Backend() {
    // Out of the world before the records free the objects.
    joints_.clear(simulation_);
    bodies_.clear(simulation_);
    colliders_.clear(simulation_);
}

void Backend::add(Collider& collider) {
    ColliderBinding& binding = colliders_.add(collider, nextSerial_++);
    collider.binding = &binding;
    // The list keeps only wheels, which is what lets probeWheels downcast without a check.
    if (dynamic_cast<WheelCollider*>(&collider)) wheels_.push_back(&binding);
    changed_ = true;
}

void Backend::forget(Collider& collider) {
    ColliderBinding* binding = collider.binding;
    if (!binding) return;
    contacts_.forget(*binding);
    // probeWheels dereferences each listed record's component, so the record must leave the list
    // before it loses that component.
    std::erase(wheels_, binding);
    colliders_.forget(*binding);
    collider.binding = nullptr;
    changed_ = true;
}

void Backend::add(RigidBody& body) {
    body.binding = &bodies_.add(body, nextSerial_++);
    // A new epoch makes cached owners outdated, so colliders and joints search for their body
    // again.
    ++bodyEpoch_;
    changed_ = true;
}

void Backend::forget(RigidBody& body) {
    if (!body.binding) return;
    // The Bullet body stays in the world for now: a record without a component counts as unwanted,
    // so the next refresh marks it leaving, takes it out and erases it.
    body.binding->component = nullptr;
    body.binding = nullptr;
    ++bodyEpoch_;
    changed_ = true;
}

void Backend::add(Joint& joint) {
    joint.binding = &joints_.add(joint, nextSerial_++);
    changed_ = true;
}

void Backend::forget(Joint& joint) {
    if (!joint.binding) return;
    joint.binding->component = nullptr;
    joint.binding = nullptr;
    changed_ = true;
}

void Backend::add(CarPhysics& car) {
    car.binding = &cars_.add(car, nextSerial_++);
    changed_ = true;
}

void Backend::forget(CarPhysics& car) {
    if (!car.binding) return;
    car.binding->component = nullptr;
    car.binding = nullptr;
    changed_ = true;
}

// The order matters: whatever leaves the world goes before the records it uses are freed, and
// bodies are built after their colliders' shapes.
void Backend::refresh() {
    filter_.forgetDead();
    // Precedes the building of bodies, which reads the gravity back from the world.
    simulation_.configure(settings_.gravity, settings_.solverIterations);
    colliders_.readStates(bodyEpoch_);
    cars_.shiftCentresOfMass();
    // Raises the generation of each leaving body; joints stored the old number, which is how they
    // are found outdated while the body still exists.
    bodies_.markLeaving();
    joints_.removeOutdated(simulation_, bodyEpoch_);
    cars_.removeOutdated();
    bodies_.dismantle(simulation_);
    colliders_.apply(simulation_);
    // Dismantling emptied the child lists of stale bodies, and build makes each compound from
    // those lists.
    if (bodies_.anyToBuild()) colliders_.collectChildren();
    bodies_.build(simulation_);
    // The callback runs only for bodies that switched between kinematic and dynamic.
    bodies_.update(simulation_, [this](const BodyBinding& body) { colliders_.refreshAttached(body, simulation_); });
    joints_.build(simulation_, world_.time().fixedDeltaTime, bodyEpoch_);
    cars_.build(simulation_, world_.time().fixedDeltaTime);
    changed_ = false;
}

void Backend::refreshIfChanged() {
    if (changed_) refresh();
}

btRigidBody* Backend::liveBody(const RigidBody& body) {
    refreshIfChanged();
    return body.binding && body.binding->inWorld ? body.binding->body.get() : nullptr;
}

void Backend::step(float seconds) {
    // Unconditional, because edited settings and moved transforms do not set changed_.
    refresh();
    bodies_.rememberVelocities();
    simulation_.step(seconds);
    bodies_.writePoses();
    cars_.placeWheelModels();
    cars_.castSuspensionRays();
    probeWheels();
    contacts_.collect(simulation_.dispatcher());
}

bool Backend::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask) {
    hit = RaycastHit{};
    // An infinite maxDistance becomes 100000 here; a NaN passes through and fails the next test,
    // which is why that is written as a negated comparison.
    const float length = std::min(maxDistance, kLongestRay);
    if (!(length > 0.0f) || !(glm::length(direction) > 0.0f)) return false;
    refreshIfChanged();
    RayRequest request;
    request.from = toBt(origin);
    request.to = toBt(origin + glm::normalize(direction) * length);
    request.layerMask = layerMask;
    request.hitTriggers = settings_.queriesHitTriggers;
    RayHit found;
    if (!castRay(simulation_.world(), request, found)) return false;
    hit.collider = found.collider->component;
    hit.point = toVec3(found.point);
    hit.normal = toVec3(found.normal);
    // The direction was normalised, so a fraction of 0.25 on a ray of length 20 gives a distance
    // of 5.
    hit.distance = found.fraction * length;
    return true;
}

void Backend::probeWheels() {
    for (ColliderBinding* binding : wheels_) {
        auto& wheel = static_cast<WheelCollider&>(*binding->component);
        if (wheel.isActiveAndEnabled()) {
            probe(wheel, *binding);
        } else {
            // Clears the last hit, so a wheel switched off does not go on reporting ground.
            wheel.setGroundHit(nullptr);
        }
    }
}

// A car's wheel takes the ray its vehicle cast after the step, when it asks for the same layers
// past the same body; any other wheel casts its own.
void Backend::probe(WheelCollider& wheel, const ColliderBinding& binding) {
    // Inverts ignored layers into accepted ones: if only bit 2 is set, the ray takes every layer
    // but 2.
    const uint32_t layerMask = ~filter_.ignoredLayersOf(wheel.object().layer());
    const BodyBinding* skipBody = binding.built.owner;
    const SuspensionRay* ray = cars_.suspensionRayOf(wheel, layerMask, skipBody);
    // Held in a local of the whole function, since ray may point at it until the end.
    const SuspensionRay own = ray ? SuspensionRay{} : castProbe(wheel, layerMask, skipBody);
    if (!ray) ray = &own;
    if (!ray->hit) {
        wheel.setGroundHit(nullptr);
        return;
    }
    WheelHit hit;
    hit.collider = ray->found.collider->component;
    hit.point = toVec3(ray->found.point);
    hit.normal = toVec3(ray->found.normal);
    hit.distance = ray->found.fraction * ray->length;
    wheel.setGroundHit(&hit);
}

SuspensionRay Backend::castProbe(const WheelCollider& wheel, uint32_t layerMask, const BodyBinding* skipBody) {
    const Transform& t = wheel.transform();
    SuspensionRay ray;
    ray.wheel = &wheel;
    // Reaches the bottom of the tyre at full extension: suspension 0.2 and radius 0.3 give 0.5,
    // and a hit at fraction 0.8 lies 0.4 below the wheel's centre.
    ray.length = wheel.suspensionDistance + wheel.radius;
    RayRequest request;
    request.from = toBt(t.transformPoint(wheel.center));
    request.to = request.from + toBt(-t.up()) * ray.length;
    request.layerMask = layerMask;
    request.hitTriggers = false;
    request.skipBody = skipBody;
    ray.hit = castRay(simulation_.world(), request, ray.found);
    return ray;
}

btCollisionObject* Backend::objectCarrying(const Collider& collider) const {
    const ColliderBinding* b = collider.binding;
    if (!b || !b->shape) return nullptr;
    // Standalone colliders and triggers have their own object; a solid collider on a body is
    // represented by that body, and only while it is in the world.
    if (b->object) return b->object.get();
    return b->built.owner && b->built.owner->inWorld ? b->built.owner->body.get() : nullptr;
}

void Backend::pairRulesChanged(const Collider* a, const Collider* b) {
    filter_.forgetDead();  // the refreshed proxies ask the filter at once
    if (!a || !b) {
        simulation_.refreshAllProxies();
        return;
    }
    for (const Collider* c : {a, b}) {
        if (btCollisionObject* object = objectCarrying(*c)) simulation_.refreshProxy(*object);
    }
}

}  // namespace rt::bullet

/*
 * Measures one axis-aligned box around the static scenery and tests on a repeating timer whether
 * the vehicle has left it. Check retries the measurement until some scenery is found, then keeps
 * that box for good. A motorbike still in play is tested first and crashes through its
 * BodyTrigger; if it is not outside, the car in BodyTriggerFail::instance is tested and wrecked.
 */
#include "level/TrackBounds.h"

#include <algorithm>

#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Mesh.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

void grow(rt::Vec3& min, rt::Vec3& max, const rt::Vec3& point) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

// The world-space points that bound a collider's shape: a box's corners, a sphere's or capsule's
// bounding box corners, a mesh's vertices.
void growByShape(rt::Vec3& min, rt::Vec3& max, const rt::Collider& collider) {
    const rt::ShapeParams shape = collider.shape();
    const rt::Transform& t = collider.transform();
    if (shape.kind == rt::ShapeParams::Kind::Mesh) {
        if (shape.mesh) {
            for (const rt::Vec3& v : shape.mesh->vertices()) grow(min, max, t.transformPoint(v));
        }
        return;
    }
    rt::Vec3 half = shape.size * 0.5f;
    if (shape.kind == rt::ShapeParams::Kind::Sphere) half = rt::Vec3(shape.radius);
    // Taking the larger of radius and half height on every axis makes the capsule's direction
    // irrelevant: radius 0.5 and height 2 give a cube of half side 1.
    if (shape.kind == rt::ShapeParams::Kind::Capsule) half = rt::Vec3(std::max(shape.radius, shape.height * 0.5f));
    for (const float x : {-half.x, half.x}) {
        for (const float y : {-half.y, half.y}) {
            // Each corner is transformed separately, because under rotation any of the eight can
            // be the outermost.
            for (const float z : {-half.z, half.z}) grow(min, max, t.transformPoint(shape.center + rt::Vec3(x, y, z)));
        }
    }
}

}  // namespace

void TrackBounds::describe(rt::ClassBuilder<TrackBounds>& c) {
    c.field("margin", &TrackBounds::margin)
        .field("fallDepth", &TrackBounds::fallDepth)
        .field("interval", &TrackBounds::interval);
    c.method("Check", &TrackBounds::Check);
}

void TrackBounds::start() { invokeRepeating(&TrackBounds::Check, interval, interval); }

bool TrackBounds::staticSceneryBox(rt::World& world, rt::Vec3& min, rt::Vec3& max) {
    bool any = false;
    // The box starts inside out so that the first point replaces both ends. If no collider counts
    // it stays that way, and the false result tells the caller not to use it.
    min = rt::Vec3(1e30f);
    max = rt::Vec3(-1e30f);
    for (rt::Collider* collider : world.findObjectsOfType<rt::Collider>()) {
        // A collider on a rigid body can move, so counting it would stretch the box to wherever it
        // happened to be.
        if (collider->isTrigger() || !collider->isActiveAndEnabled() || collider->attachedRigidbody()) continue;
        if (collider->shape().kind == rt::ShapeParams::Kind::None) continue;
        growByShape(min, max, *collider);
        any = true;
    }
    return any;
}

// There is no upper limit, so height alone never counts as outside. With the default distances, a
// lowest point of -2 puts the lower limit at -7 and a side at x = 100 puts that limit at 110; a
// point exactly on a limit is still inside.
bool TrackBounds::outside(const rt::Vec3& p) const {
    return p.y < min_.y - fallDepth || p.x < min_.x - margin || p.x > max_.x + margin || p.z < min_.z - margin ||
           p.z > max_.z + margin;
}

void TrackBounds::Check() {
    if (!measured_) measured_ = staticSceneryBox(world(), min_, max_);
    if (!measured_) return;
    // A motorbike that is still being ridden (a bike respawned at a checkpoint is found anew).
    if (!bike_) bike_ = world().findObjectOfType<Motorcycle_Controller>();
    // A crash or a finish has already decided the attempt, so the bike is no longer tested.
    if (Motorcycle_Controller* bike = bike_.get(); bike && !Motorcycle_Controller::crash && !BodyTrigger::finish) {
        const rt::Vec3 at = bike->body ? bike->body->position() : bike->transform().position();
        if (outside(at)) {
            if (BodyTrigger* zone = bike->object().getComponentInChildren<BodyTrigger>()) zone->crashBike();
            return;
        }
    }
    BodyTriggerFail* car = BodyTriggerFail::instance.get();
    if (car && car->isActiveAndEnabled() && outside(car->transform().position())) car->wreck();
}

RT_REGISTER_COMPONENT(TrackBounds)

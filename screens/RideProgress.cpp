/*
 * Fills a bar with how far the bike has come on the straight line from its first position to the
 * finish. `update` finds the bike, fixes the start and looks up the finish once, then passes
 * `along` the current positions on each call.
 */
#include "screens/RideProgress.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Slider.h"
#include "vehicles/Motorcycle_Controller.h"

void RideProgress::describe(rt::ClassBuilder<RideProgress>& c) { c.field("bar", &RideProgress::bar); }

// Projects the position onto the line, so sideways distance does not count: from (0,0,0) to
// (100,0,0), a bike at (25,0,40) gives 2500 / 10000 = 0.25. Behind the start gives 0, past the
// finish 1.
float RideProgress::along(const rt::Vec3& start, const rt::Vec3& finish, const rt::Vec3& at) {
    const rt::Vec3 way = finish - start;
    const float length2 = glm::dot(way, way);
    // Start and finish at the same point would divide by zero below.
    if (length2 <= 0.0f) return 0.0f;
    return std::clamp(glm::dot(at - start, way) / length2, 0.0f, 1.0f);
}

rt::SceneObject* RideProgress::bikeBody() {
    // The search is repeated on later calls until a bike turns up, then its result is kept.
    if (!bike_) bike_ = world().findObjectOfType<Motorcycle_Controller>();
    if (!bike_) return nullptr;
    return bike_->body ? &bike_->body->object() : &bike_->object();
}

// Measured from the first frame, once the level set-up has placed the bike and switched on the
// level's finish (the only active one).
void RideProgress::update() {
    if (!bar) return;
    rt::SceneObject* body = bikeBody();
    if (!body) return;
    if (!measured_) {
        finish_ = world().findWithTag("Finish");
        start_ = body->transform().position();
        measured_ = true;
    }
    if (finish_) bar->setValue(along(start_, finish_->transform().position(), body->transform().position()));
}

RT_REGISTER_COMPONENT(RideProgress)

/*
 * Takes the controller from the root object once at start, then each frame reduces its hips target
 * to a signed share and turns this object by it.
 */
#include "vehicles/RiderLean.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "vehicles/Motorcycle_Controller.h"

void RiderLean::describe(rt::ClassBuilder<RiderLean>& c) { c.field("mostDegrees", &RiderLean::mostDegrees); }

void RiderLean::start() { bike_ = transform().root().object().getComponent<Motorcycle_Controller>(); }

float RiderLean::leanShare(const Motorcycle_Controller& bike) {
    if (!bike.hips) return 0.0f;
    const rt::Vec3 middle = 0.5f * (bike.leanBackwardTargetPosition + bike.leanForwardTargetPosition);
    const rt::Vec3 towardsBack = bike.leanBackwardTargetPosition - middle;
    // Dividing by the squared half-span turns the projection into a share: with targets at x -0.2
    // and 0.4, hips at 0.25 give (0.15 * -0.3) / 0.09 = -0.5.
    const float reach = glm::dot(towardsBack, towardsBack);
    // Equal lean targets leave no direction to measure along and would divide by zero.
    if (reach <= 0.0f) return 0.0f;
    return std::clamp(glm::dot(bike.hips->targetPosition - middle, towardsBack) / reach, -1.0f, 1.0f);
}

// After the frame's updates, when the controller has moved the hips' target.
void RiderLean::lateUpdate() {
    if (!bike_) return;
    transform().setLocalRotation(rt::angleAxis(leanShare(*bike_) * mostDegrees, rt::axis::forward));
}

RT_REGISTER_COMPONENT(RiderLean)

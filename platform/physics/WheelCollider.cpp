/*
 * Keeps the result of the wheel's last ground probe: setGroundHit stores a copy or, given null,
 * clears it, and getGroundHit leaves the caller's struct untouched when it returns false.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Registration.h"

namespace rt {

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::setGroundHit(const WheelHit* hit) {
    grounded_ = hit != nullptr;
    hit_ = hit ? *hit : WheelHit{};
}

void WheelCollider::describe(ClassBuilder<WheelCollider>& c) {
    c.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance);
}

RT_REGISTER_COMPONENT(WheelCollider)

} // namespace rt

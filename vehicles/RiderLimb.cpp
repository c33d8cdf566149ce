/*
 * Works out the limb's pose afresh from the two bodies' world-space points, so no error builds up
 * between frames.
 */
#include "vehicles/RiderLimb.h"

#include "platform/core/Registration.h"

void RiderLimb::lateUpdate() {
    if (!from || !to) return;
    const rt::Vec3 a = from->transform().transformPoint(fromPoint);
    const rt::Vec3 b = to->transform().transformPoint(toPoint);
    const rt::Vec3 along = b - a;
    const float length = glm::length(along);
    rt::Transform& t = transform();
    // Points that almost coincide give no usable direction, so the limb keeps its last pose.
    if (length < 1e-4f) return;
    const rt::Vec3 up = along / length;
    // Any side square to the limb; the limb is round, so which one does not show.
    const rt::Vec3 side = std::abs(up.y) < 0.9f ? rt::axis::up : rt::axis::right;
    t.setPositionAndRotation((a + b) * 0.5f, rt::lookRotation(glm::normalize(glm::cross(side, up)), up));
    const rt::Vec3 parentScale = t.object().parent() ? t.object().parent()->transform().lossyScale() : rt::Vec3(1.0f);
    // The parent's scale multiplies this one, so it is divided out of y: length 0.6 under a parent
    // scaled by 2 gives 0.3.
    t.setLocalScale({1.0f, length / parentScale.y, 1.0f});
}

void RiderLimb::describe(rt::ClassBuilder<RiderLimb>& c) {
    c.field("from", &RiderLimb::from)
        .field("fromPoint", &RiderLimb::fromPoint)
        .field("to", &RiderLimb::to)
        .field("toPoint", &RiderLimb::toPoint);
}

RT_REGISTER_COMPONENT(RiderLimb)

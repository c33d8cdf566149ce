/*
 * Describes a capsule as a ShapeParams filled afresh from the public fields at each call.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams CapsuleCollider::shape() const {
    ShapeParams s;
    s.kind = ShapeParams::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    // End to end, caps included: the default height 2.0 with radius 0.5 leaves a straight part of
    // 1.0.
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    describeBase(c);
    c.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

RT_REGISTER_COMPONENT(CapsuleCollider)

} // namespace rt

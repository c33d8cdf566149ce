/*
 * Describes the capsule as a new ShapeParams built from its current fields, which are also
 * registered after the base collider's own.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams CapsuleCollider::shape() const {
    ShapeParams s;
    // Size keeps its ShapeParams default, as radius, height and direction give the capsule's
    // extent.
    s.kind = ShapeParams::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    describeBase(c);
    c.field("center", &CapsuleCollider::center_)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

RT_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace rt

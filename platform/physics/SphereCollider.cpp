/*
 * Describes a sphere collider to the physics, copying its centre and radius unscaled into
 * ShapeParams and leaving the fields of other shapes at their defaults.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams SphereCollider::shape() const {
    ShapeParams s;
    s.kind = ShapeParams::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    describeBase(c);
    c.field("center", &SphereCollider::center_).field("radius", &SphereCollider::radius_);
}

RT_REGISTER_COMPONENT(SphereCollider)

}  // namespace rt

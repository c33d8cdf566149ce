/*
 * Copies the box's centre and size into a new ShapeParams on each call, and registers both as
 * fields after the base collider's own.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams BoxCollider::shape() const {
    ShapeParams s;
    s.kind = ShapeParams::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    describeBase(c);
    c.field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

RT_REGISTER_COMPONENT(BoxCollider)

}  // namespace rt

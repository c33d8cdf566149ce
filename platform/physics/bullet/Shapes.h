#pragma once
// Bullet shapes for collider shapes. The object's scale is baked into the shape (its absolute
// value; a sphere takes the largest axis, a capsule's radius the largest of its two cross axes).
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"

namespace rt::bullet {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;     // null when refused (see `problem`)
    std::unique_ptr<btTriangleMesh> triangles;   // a mesh shape's data, which it does not own
    float volume = 0.0f;
    std::string problem;
};

BuiltShape makeShape(const ShapeParams& params, const Vec3& scale);

} // namespace rt::bullet

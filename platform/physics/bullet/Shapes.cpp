/*
 * Builds a Bullet shape from a collider's parameters and its object's scale, and works out the
 * volume alongside. One function per kind does the work, and makeShape picks it. A refused mesh
 * comes back with no shape and the reason as text. For a mesh the result also carries the triangle
 * data, which must live as long as the shape.
 */
#include "platform/physics/bullet/Shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/physics/bullet/Convert.h"
#include "platform/physics/Mesh.h"

namespace rt::bullet {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultMargin = 0.04f;

BuiltShape box(const ShapeParams& params, const Vec3& scale) {
    // Bullet wants half extents: size (2,2,2) under scale (1,-3,1) gives (1,3,1) and a volume of
    // 24.
    const Vec3 half = 0.5f * glm::abs(params.size * scale);
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // A half thickness of 0.05 gets a margin of 0.025; from 0.08 up the default applies.
    shape->setMargin(std::min(kDefaultMargin, 0.5f * thinnest));
    return {std::move(shape), nullptr, 8.0f * half.x * half.y * half.z, {}};
}

BuiltShape sphere(const ShapeParams& params, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    const float radius = params.radius * std::max({s.x, s.y, s.z});
    return {std::make_unique<btSphereShape>(radius), nullptr, 4.0f / 3.0f * kPi * radius * radius * radius, {}};
}

BuiltShape capsule(const ShapeParams& params, const Vec3& scale) {
    const int axis = std::clamp(params.direction, 0, 2);
    const Vec3 s = glm::abs(scale);
    // The remainders pick the two axes across the capsule: for axis 2 they are 0 and 1.
    const float radius = params.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Bullet measures a capsule between the centres of its caps, so a height of 2 with radius 0.5
    // leaves 1. A height below the diameter leaves 0, which is a sphere.
    const float cylinder = std::max(0.0f, params.height * s[axis] - 2.0f * radius);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 1) shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    const float volume = kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
    return {std::move(shape), nullptr, volume, {}};
}

BuiltShape mesh(const ShapeParams& params, const Vec3& scale) {
    if (!params.mesh) return {nullptr, nullptr, 0.0f, "it has no mesh"};
    const Mesh& m = *params.mesh;
    // Asked before any triangle is read, so a mesh that reports a problem is refused with its own
    // reason.
    if (const std::string why = m.problem(); !why.empty()) return {nullptr, nullptr, 0.0f, why};
    if (m.triangleCount() == 0) return {nullptr, nullptr, 0.0f, "its mesh has no triangles"};
    const std::vector<Vec3>& v = m.vertices();
    auto triangles = std::make_unique<btTriangleMesh>();
    for (size_t sub = 0; sub < m.subMeshCount(); ++sub) {
        const std::vector<uint32_t>& t = m.triangles(sub);
        for (size_t i = 0; i < t.size(); i += 3) {
            // The scale keeps its sign here, so a negative one mirrors the mesh.
            triangles->addTriangle(toBt(v[t[i]] * scale), toBt(v[t[i + 1]] * scale), toBt(v[t[i + 2]] * scale));
        }
    }
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // Moving the pointer does not move the triangle data, so the shape's reference to it holds.
    // The volume is given as 0.
    return {std::move(shape), std::move(triangles), 0.0f, {}};
}

} // namespace

BuiltShape makeShape(const ShapeParams& params, const Vec3& scale) {
    switch (params.kind) {
    case ShapeParams::Kind::Box: return box(params, scale);
    case ShapeParams::Kind::Sphere: return sphere(params, scale);
    case ShapeParams::Kind::Capsule: return capsule(params, scale);
    case ShapeParams::Kind::Mesh: return mesh(params, scale);
    case ShapeParams::Kind::None: break;
    }
    // Kind None gives no shape and no problem text.
    return {};
}

} // namespace rt::bullet

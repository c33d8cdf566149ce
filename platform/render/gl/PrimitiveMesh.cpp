/*
 * Builds the vertex and index lists for each primitive shape or model part. meshKeyFor reduces a
 * shape and its extents to a key, and buildMesh turns a key into geometry, so objects with equal
 * keys can share one mesh. Round shapes are outlines spun about the y axis and flat ones are lists
 * of faces; both append to the same MeshData and index from the vertices already there. The shape
 * builders take no care over triangle winding, because buildMesh settles it from the normals as
 * its last step.
 */
#include "platform/render/gl/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Winding.h"

namespace rt::gl {
namespace {

// 32 segments need 33 columns of vertices, so a sphere of 16 rings has 17 x 33 = 561 vertices.
constexpr int kRoundSegments = 32;  // around a round shape's axis
constexpr int kSphereRings = 16;
constexpr int kCapRings = 8;

// A point of a shape's outline in its (distance from the axis, height) plane.
struct ProfilePoint {
    // The normal is split into its parts along the radius and along y. It may have any length but
    // zero, since addLathe normalises it after the spin.
    float radius, y;
    float normalRadial, normalY;
};
// Points of one smooth run; separate runs meet at hard edges.
using ProfileRun = std::vector<ProfilePoint>;

void addVertex(MeshData& mesh, const Vec3& position, const Vec3& normal, float u, float v) {
    mesh.vertices.push_back(
        {{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {u, v}, {1, 1, 1, 1}});
}

// Spins each run of the outline about the y axis.
void addLathe(MeshData& mesh, const std::vector<ProfileRun>& runs) {
    for (const ProfileRun& run : runs) {
        // Each run starts its own vertices and no triangle joins it to the next, so a corner that
        // two runs share keeps one normal for each.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < run.size(); ++i) {
            const ProfilePoint& p = run[i];
            // v follows the point's place in the run, not the distance along the outline; a run of
            // one point takes 0 instead of dividing by zero.
            const float v = run.size() > 1 ? static_cast<float>(i) / static_cast<float>(run.size() - 1) : 0.0f;
            for (int s = 0; s <= kRoundSegments; ++s) {  // the seam's column is doubled for the texture
                const float u = static_cast<float>(s) / kRoundSegments;
                const float angle = 2.0f * std::numbers::pi_v<float> * u;
                const float c = std::cos(angle), sn = std::sin(angle);
                const Vec3 normal = glm::normalize(Vec3(p.normalRadial * c, p.normalY, p.normalRadial * sn));
                addVertex(mesh, {p.radius * c, p.y, p.radius * sn}, normal, u, v);
            }
        }
        const uint32_t columns = kRoundSegments + 1;
        // Written as i + 1 < size because size - 1 would wrap round for an empty run.
        for (uint32_t i = 0; i + 1 < run.size(); ++i) {
            for (uint32_t s = 0; s < kRoundSegments; ++s) {
                const uint32_t a = first + i * columns + s, b = a + columns;
                // Two triangles fill the quad between neighbouring points and columns: with first,
                // i and s all 0, a is 0 and b is 33, which gives (0, 33, 1) and (1, 33, 34).
                mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        }
    }
}

// A flat polygon (3 or 4 corners, in order round its edge) as a triangle fan.
void addFace(MeshData& mesh, std::initializer_list<Vec3> corners, const Vec3& normal) {
    // One texture corner for each polygon corner; a fifth corner would read past the table.
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    int i = 0;
    for (const Vec3& corner : corners) {
        addVertex(mesh, corner, normal, kUv[i][0], kUv[i][1]);
        ++i;
    }
    // Counted from `first`, four corners give (0, 1, 2) and (0, 2, 3), three give just the former.
    // The polygon must be convex for a fan to cover it.
    for (uint32_t k = 1; k + 1 < corners.size(); ++k)
        mesh.indices.insert(mesh.indices.end(), {first, first + k, first + k + 1});
}

void addBox(MeshData& mesh) {
    const Vec3 axes[3] = {axis::right, axis::up, axis::forward};
    for (int a = 0; a < 3; ++a) {
        // Half-length edges that span the face: for a = 1 (up) they are forward and right.
        const Vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 centre = axes[a] * (0.5f * side);
            // Opposite sides list their corners in the same order but face opposite ways, so one
            // of the two is wound backwards until orientTriangles runs.
            addFace(mesh, {centre - u - v, centre + u - v, centre + u + v, centre - u + v}, axes[a] * side);
        }
    }
}

void addRamp(MeshData& mesh) {
    const Vec3 frontLeft{-0.5f, -0.5f, -0.5f}, frontRight{0.5f, -0.5f, -0.5f};
    const Vec3 backLeft{-0.5f, -0.5f, 0.5f}, backRight{0.5f, -0.5f, 0.5f};
    const Vec3 topLeft{-0.5f, 0.5f, 0.5f}, topRight{0.5f, 0.5f, 0.5f};
    addFace(mesh, {frontLeft, frontRight, backRight, backLeft}, -axis::up);
    addFace(mesh, {backLeft, backRight, topRight, topLeft}, axis::forward);
    // The slope climbs one unit of y over one unit of z, so its normal leans equally towards +y
    // and -z.
    addFace(mesh, {frontLeft, frontRight, topRight, topLeft}, glm::normalize(Vec3(0, 1, -1)));
    addFace(mesh, {frontLeft, backLeft, topLeft}, -axis::right);
    addFace(mesh, {frontRight, backRight, topRight}, axis::right);
}

ProfileRun sphereRun() {
    ProfileRun run;
    for (int i = 0; i <= kSphereRings; ++i) {
        // phi goes from -90 to 90 degrees, bottom pole to top: i = 0 gives y = -0.5 and i = 8 the
        // equator, where the radius is 0.5.
        const float phi = std::numbers::pi_v<float> * (static_cast<float>(i) / kSphereRings - 0.5f);
        run.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    return run;
}

// Half-ellipse caps of height `cap` (a fraction of the unit height) joined by the straight side.
ProfileRun capsuleRun(float cap) {
    ProfileRun run;
    for (float centre : {-0.5f + cap, 0.5f - cap}) {
        const float from = centre < 0 ? -0.5f : 0.0f;  // the bottom cap sweeps up to its equator
        for (int i = 0; i <= kCapRings; ++i) {
            const float phi = std::numbers::pi_v<float> * (from + 0.5f * static_cast<float>(i) / kCapRings);
            // The normal of an ellipse with half-axes 0.5 and `cap`.
            const glm::vec2 normal = glm::normalize(glm::vec2(std::cos(phi) / 0.5f, std::sin(phi) / cap));
            run.push_back({0.5f * std::cos(phi), centre + cap * std::sin(phi), normal.x, normal.y});
        }
    }
    return run;
}

std::vector<ProfileRun> cylinderRuns() {
    // The rim points appear in two runs with different normals, which keeps the edge between disc
    // and side sharp.
    return {{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}},
            {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}},
            {{0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}}};
}

// Turns the y axis onto z.
void turnUpToForward(MeshData& mesh) {
    // A quarter turn about x, (x, y, z) to (x, -z, y). It mirrors nothing, so it serves normals as
    // well as positions and leaves the winding as it was.
    for (Vertex& v : mesh.vertices) {
        for (float* p : {v.position, v.normal}) {
            const float y = p[1];
            p[1] = -p[2];
            p[2] = y;
        }
    }
}

}  // namespace

void orientTriangles(MeshData& mesh) {
    windRoundNormals(
        mesh.vertices, mesh.indices, [](const Vertex& v) { return glm::make_vec3(v.position); },
        [](const Vertex& v) { return glm::make_vec3(v.normal); });
}

MeshKey meshKeyFor(MeshShape shape, const Vec3& extents) {
    // The other shapes get the same key at any extents, so one mesh each is enough.
    if (shape != MeshShape::Capsule) return {shape, 0};
    // A negative scale mirrors the object but must not give a negative height or radius.
    const float height = std::abs(extents.y);
    const float radius = 0.5f * std::min(std::abs(extents.x), std::abs(extents.z));
    // Caps of half a circle, unless the capsule is shorter than wide: then it is all cap.
    const float cap = height > 0 ? std::min(radius / height, 0.5f) : 0.5f;
    // Extents of 1 x 2 x 1 give radius 0.5, cap 0.25 and 16 steps; scaled by the height of 2, that
    // cap is 0.5 high, equal to the radius. At least one step is kept because capsuleRun divides
    // by the cap height.
    return {shape, std::clamp(static_cast<int>(std::lround(cap * kCapSteps)), 1, kCapSteps / 2)};
}

MeshData buildMesh(const MeshKey& key) {
    MeshData mesh;
    if (key.part) {
        for (const ModelVertex& v : key.part->vertices) {
            mesh.vertices.push_back({{v.position.x, v.position.y, v.position.z},
                                     {v.normal.x, v.normal.y, v.normal.z},
                                     {v.uv.x, v.uv.y},
                                     {v.colour.r, v.colour.g, v.colour.b, v.colour.a}});
        }
        mesh.indices = key.part->indices;  // wound when the model was read
        return mesh;
    }
    switch (key.shape) {
    case MeshShape::Box: addBox(mesh); break;
    case MeshShape::Ramp: addRamp(mesh); break;
    case MeshShape::Sphere: addLathe(mesh, {sphereRun()}); break;
    case MeshShape::Capsule: addLathe(mesh, {capsuleRun(static_cast<float>(key.capSteps) / kCapSteps)}); break;
    case MeshShape::Cylinder: addLathe(mesh, cylinderRuns()); break;
    case MeshShape::Wheel:
        addLathe(mesh, cylinderRuns());
        turnUpToForward(mesh);
        break;
    }
    orientTriangles(mesh);
    return mesh;
}

}  // namespace rt::gl

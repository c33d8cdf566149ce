#pragma once
// The vertices of the primitive shapes, made in code. Every shape fills the unit box
// [-0.5, 0.5]^3, so the renderer sizes it by scaling alone; only a capsule's caps depend on its
// proportions, so capsules come in variants by cap height.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/MeshFilter.h"

namespace rt::gl {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[4] = {1, 1, 1, 1};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

// Which mesh an object draws with: the shape and, for a capsule, its cap height in steps of
// 1/kCapSteps of the height (caps are half a circle whatever the scale).
// A part of a model instead, when `part` is set (the model outlives the renderer's use of it:
// models are shared assets kept for the world's life).
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    int capSteps = 0;
    const ModelPart* part = nullptr;
    bool operator==(const MeshKey&) const = default;
    bool operator<(const MeshKey& other) const {
        if (part != other.part) return std::less<const ModelPart*>()(part, other.part);
        return shape != other.shape ? shape < other.shape : capSteps < other.capSteps;
    }
};

inline constexpr int kCapSteps = 64;

// Every triangle winds so that its right-handed face normal agrees with its vertices' normals
// (the faces the normals point out of are the fronts), so back faces can be culled.
void orientTriangles(MeshData& mesh);

// The key for a shape drawn at these extents (size times the object's scale).
MeshKey meshKeyFor(MeshShape shape, const Vec3& extents);
MeshData buildMesh(const MeshKey& key);

}  // namespace rt::gl

#pragma once
// Turns every triangle whose right-handed face normal disagrees with its vertices' normals, so
// that the faces the normals point out of are the fronts (the renderer culls the backs).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace rt {

template <class Vertex, class Position, class Normal>
void windRoundNormals(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, Position position,
                      Normal normal) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t* tri = &indices[t];
        const Vec3 a = position(vertices[tri[0]]);
        const Vec3 face = glm::cross(position(vertices[tri[1]]) - a, position(vertices[tri[2]]) - a);
        const Vec3 n = normal(vertices[tri[0]]) + normal(vertices[tri[1]]) + normal(vertices[tri[2]]);
        if (glm::dot(face, n) < 0) std::swap(tri[1], tri[2]);
    }
}

}  // namespace rt

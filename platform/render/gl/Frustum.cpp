#include "platform/render/gl/Frustum.h"

#include <glm/geometric.hpp>

namespace rt::gl {

// The planes are sums and differences of the matrix's rows (clip space is -w..w on each axis).
Frustum::Frustum(const glm::mat4& m) : everything_(false) {
    const glm::vec4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 rowY(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 rowZ(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::seesSphere(const Vec3& centre, float radius) const {
    if (everything_) return true;
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace rt::gl

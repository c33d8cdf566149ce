#pragma once
// The six planes of what a view-projection matrix shows, to skip what it cannot: a sphere
// wholly outside one plane is not drawn.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Math.h"

namespace rt::gl {

class Frustum {
public:
    // A frustum that holds everything.
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    bool seesSphere(const Vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
    bool everything_ = true;
};

}  // namespace rt::gl

/*
 * Makes the sun's depth texture and works out the matrix that fills it. For each frame, fit
 * encloses the near part of the camera's view in a sphere and returns an orthographic projection
 * round it, and begin readies the texture for drawing with that matrix. The same matrix must serve
 * for drawing the depth and for looking it up, or the shadows land in the wrong place.
 */
#include "platform/render/gl/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace rt::gl {
namespace {

// Casters this far above the fitted volume (hills, tall buildings) still cast into it.
constexpr float kCasterMargin = 60.0f;

std::array<Vec3, 8> corners(const ViewVolume& v, float distance) {
    const Vec3 right = glm::normalize(glm::cross(v.up, v.forward));
    const Vec3 up = glm::cross(v.forward, right);
    std::array<Vec3, 8> out{};
    int i = 0;
    for (float d : {v.nearClip, std::min(distance, v.farClip)}) {
        // Half the height and width of the view at distance d: a vertical angle of 90 degrees at d
        // = 10 gives h = 10 and w = 10 times the aspect.
        const float h = d * std::tan(v.verticalFov * 0.5f), w = h * v.aspect;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) out[i++] = v.eye + v.forward * d + right * (w * sx) + up * (h * sy);
        }
    }
    return out;
}

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // with comparison: 2 x 2 filtered taps
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a comparison, not a depth. GLES 3 needs this mode for linear
    // filtering of a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map cannot be made (status " + std::to_string(status) + ")");
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowMap::fit(const ViewVolume& view, const Vec3& sunDirection, float distance) const {
    const std::array<Vec3, 8> points = corners(view, distance);
    Vec3 centre(0.0f);
    for (const Vec3& p : points) centre += p / 8.0f;
    // The sphere reaches the farthest corner, so it holds the view whichever way the sun shines.
    float radius = 0.0f;
    for (const Vec3& p : points) radius = std::max(radius, glm::length(p - centre));
    radius = std::ceil(radius);  // steady size: only the camera's turn or zoom changes it
    const Vec3 toSun = -glm::normalize(sunDirection);
    // With the sun within about 8 degrees of vertical, the y axis is almost parallel to the view
    // direction and lookAt's cross product would break down.
    const Vec3 up = std::abs(toSun.y) > 0.99f ? axis::forward : axis::up;
    // Looking from the origin leaves a pure rotation, so the texel grid below stays fixed in the
    // world while the camera moves.
    glm::mat4 sunView = glm::lookAtLH(Vec3(0.0f), -toSun, up);
    // Whole texels in the sun's view.
    const float texel = 2.0f * radius / static_cast<float>(size_);
    glm::vec4 c = sunView * glm::vec4(centre, 1.0f);
    // With radius 64 and size 2048 a texel is 0.0625, so c.x = 1.1 snaps down to 1.0625.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Only the side towards the sun gets the margin; what lies beyond the sphere cannot shade
    // anything in it.
    const float depth = radius + kCasterMargin;
    const glm::mat4 projection =
        glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - depth, c.z + radius);
    return projection * sunView;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // The depth mask applies to glClear too, so it has to be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace rt::gl

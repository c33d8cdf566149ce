#pragma once
// The sun's shadow map: the depth of what the sun sees, in a square texture drawn each frame
// from the sun over the part of the world near the camera (fitted to the camera's view up to
// `distance` metres, so the texels are spent where the player looks). The mesh pass reads it
// with filtered comparisons, which soften the edges.
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/math/Math.h"

namespace rt::gl {

struct ViewVolume {
    Vec3 eye;
    Vec3 forward, up;         // unit length
    float verticalFov;        // radians
    float aspect;             // width over height
    float nearClip, farClip;  // metres
};

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The sun's view-projection that covers the camera's view out to `distance`, moved in
    // whole texels so that the shadows' edges do not crawl as the camera moves.
    glm::mat4 fit(const ViewVolume& view, const Vec3& sunDirection, float distance) const;

    // Binds it for drawing depth (cleared), with its viewport; the caller binds its own target after.
    void begin() const;
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    size_t bytes() const { return static_cast<size_t>(size_) * size_ * 4; }

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace rt::gl

#pragma once
// The sky: a vertical gradient behind everything, the skybox material's colour at the top of
// the screen fading to a pale haze at the bottom.
#include <epoxy/gl.h>

#include "platform/math/Math.h"
#include "platform/render/gl/ShaderProgram.h"

namespace rt::gl {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // One draw call over the bound target of `height` pixels, on the far plane: after the
    // opaque meshes it fills only the pixels they left, so those are shaded once.
    void draw(const Color& top, int height) const;

private:
    ShaderProgram program_;
    GLuint emptyArray_ = 0;  // the triangle comes from gl_VertexID; ES still wants a vertex array
};

}  // namespace rt::gl

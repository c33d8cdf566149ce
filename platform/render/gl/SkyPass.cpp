/*
 * Fills the background with a vertical gradient from one oversized triangle at the far plane,
 * leaving the depth buffer untouched.
 */
#include "platform/render/gl/SkyPass.h"

namespace rt::gl {
namespace {

// One triangle that covers the screen.
constexpr const char* kVertexShader = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec3 uTop;
uniform float uHeight;
out vec4 fragColor;
void main() {
    vec3 haze = mix(uTop, vec3(1.0), 0.6);
    fragColor = vec4(mix(haze, uTop, gl_FragCoord.y / uHeight), 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_(kVertexShader, kFragmentShader) { glGenVertexArrays(1, &emptyArray_); }

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &emptyArray_); }

void SkyPass::draw(const Color& top, int height) const {
    program_.use();
    glUniform3f(program_.uniform("uTop"), top.r, top.g, top.b);
    glUniform1f(program_.uniform("uHeight"), static_cast<float>(height));
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1.0, equal to the cleared depth, so GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), enough to cover the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace rt::gl

/*
 * Turns living particles into sorted sprites and draws them as one instanced triangle strip.
 * collect() reads the particle systems, orders the particles by distance from the eye and leaves
 * plain records in sprites_; draw() uploads these and sets the camera's axes for the shader. Both
 * vectors are members refilled on every draw, so their memory is reused. The pass leaves depth
 * writes off, and whoever clears the depth buffer next has to turn them on again.
 */
#include "platform/render/gl/ParticlePass.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace rt::gl {
namespace {

// The square's corners come from gl_VertexID (a strip of four), spread along the camera's right
// and up axes so that it always faces the camera.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = iPositionSize.xyz + (uRight * vCorner.x + uUp * vCorner.y) * (0.5 * iPositionSize.w);
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Solid in the middle, fading out towards the rim; nothing outside the circle.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r >= 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

// Must match the layout locations in the vertex shader above: 0 and 1.
enum : GLuint { kPositionSize, kColor };

const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// Unlike GpuMesh, the whole layout can be recorded once, because each draw starts at the first
// record of the same buffer. Refilling that buffer later keeps its name, so the vertex array stays
// valid.
ParticlePass::ParticlePass() : program_(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(kPositionSize);
    // Four floats starting at position take in size as well, which follows it directly in Sprite
    // and arrives as the w component.
    glVertexAttribPointer(kPositionSize, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), byteOffset(offsetof(Sprite, position)));
    glVertexAttribDivisor(kPositionSize, 1);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), byteOffset(offsetof(Sprite, color)));
    glVertexAttribDivisor(kColor, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void ParticlePass::collect(World& world, const Vec3& eye) {
    byDistance_.clear();
    for (const ParticleSystem* system : world.findObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        for (const Particle& p : system->particles()) {
            const Vec3 at = system->worldPosition(p);
            const Vec3 offset = at - eye;
            const Color& c = p.startColor;
            // The squared distance saves a square root and sorts the same way: 3 and 2 metres
            // become 9 and 4.
            byDistance_.push_back({glm::dot(offset, offset), {{at.x, at.y, at.z}, p.startSize, {c.r, c.g, c.b, c.a}}});
        }
    }
    // Descending order puts the farthest first. The stable sort keeps particles at equal distance
    // in the order they were collected, so ties do not swap by themselves between frames.
    std::stable_sort(byDistance_.begin(), byDistance_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The distances are dropped here because the GPU needs the records tightly packed,
    // sizeof(Sprite) apart.
    sprites_.clear();
    for (const auto& [distance, sprite] : byDistance_) sprites_.push_back(sprite);
}

int ParticlePass::draw(World& world, const Camera& camera, const glm::mat4& viewProjection) {
    collect(world, camera.transform().position());
    if (sprites_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * sizeof(Sprite)), sprites_.data(),
                 GL_STREAM_DRAW);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    glUniform3f(program_.uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(program_.uniform("uUp"), up.x, up.y, up.z);
    // Set here as well as in MeshPass, which returns before touching depth state when it has no
    // batches.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    // Each sprite runs the vertex shader for ids 0 to 3, giving the corners (-1, -1), (1, -1),
    // (-1, 1) and (1, 1); a strip joins these into two triangles.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites_.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace rt::gl

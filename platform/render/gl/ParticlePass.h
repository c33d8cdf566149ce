#pragma once
// Particles as camera-facing squares, each showing a soft round spot made in the shader: every
// living particle of every enabled particle system on an active object, in one instanced draw
// call, farthest first so that the see-through spots blend in order. They are hidden by the
// meshes in front of them but do not hide anything themselves (no depth writes).
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/math/Math.h"
#include "platform/render/gl/ShaderProgram.h"

namespace rt {
class World;
class Camera;
}  // namespace rt

namespace rt::gl {

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Returns the number of draw calls made: 1, or 0 when no particle lives.
    int draw(World& world, const Camera& camera, const glm::mat4& viewProjection);

private:
    // One particle, as the vertex shader reads it.
    struct Sprite {
        float position[3];
        float size;  // diameter in metres
        float color[4];
    };
    void collect(World& world, const Vec3& eye);

    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<std::pair<float, Sprite>> byDistance_;  // squared distance from the eye
    std::vector<Sprite> sprites_;
};

}  // namespace rt::gl

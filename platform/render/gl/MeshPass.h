#pragma once
// The scene's meshes: one instanced draw call per batch, lit by one directional light with an
// ambient floor so faces turned from the light still show their shape. "unlit" materials show
// their colour as it is.
#include <map>
#include <memory>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextureCache.h"

namespace rt::gl {

struct Lighting {
    Vec3 sunDirection;  // the way the light travels
    float ambient;      // in [0, 1]: the light a face turned away from the sun still gets
};

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Returns the number of draw calls made.
    int draw(const DrawList& list, const glm::mat4& viewProjection, const Lighting& lighting);

private:
    const GpuMesh& mesh(const MeshKey& key);
    void drawBatch(const Batch& batch);

    ShaderProgram program_;
    GLuint instanceBuffer_ = 0;
    TextureCache textures_;
    std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace rt::gl

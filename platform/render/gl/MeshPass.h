#pragma once
// The scene's meshes: one instanced draw call per batch. Lit by the sun (diffuse and a little
// specular, in shadow where the shadow map says so) and by a hemisphere of ambient light, the
// sky's colour from above and the ground's from below; faded into the sky's haze with distance.
// "unlit" materials show their colour as it is. Back faces are culled.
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
    Vec3 sunColour;
    Vec3 skyAmbient;     // what a face turned up gets besides the sun
    Vec3 groundAmbient;  // what a face turned down gets
    Vec3 eye;            // the camera, for highlights and fog
    Vec3 fogColour;
    float fogDensity = 0;  // per metre; 0: no fog
};

struct Shadowing {
    GLuint texture = 0;  // 0: no shadows
    glm::mat4 sunMatrix{1.0f};
    float texel = 0;  // one texel of the map in its texture coordinates
};

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    enum class Layer { Opaque, SeeThrough };

    // One layer of the list's batches; returns the number of draw calls made. Opaque batches
    // are drawn without blending (they hide what is behind them, and a software rasteriser
    // then writes each sample instead of mixing it); see-through ones are blended over them.
    int draw(const DrawList& list, Layer layer, const glm::mat4& viewProjection, const Lighting& lighting,
             const Shadowing& shadowing);
    // The depth of the opaque batches into the bound shadow map; returns the draw calls made.
    int drawDepth(const DrawList& list, const glm::mat4& sunMatrix);

    // Triangles the last draw and drawDepth calls sent.
    long trianglesDrawn() const { return triangles_; }
    void resetCounts() { triangles_ = 0; }
    size_t textureBytes() const { return textures_.bytes(); }

private:
    const GpuMesh& mesh(const MeshKey& key);
    void uploadInstances(const DrawList& list);
    void drawBatch(const Batch& batch);

    ShaderProgram program_;
    ShaderProgram depthProgram_;
    GLuint instanceBuffer_ = 0;
    TextureCache textures_;
    std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
    long triangles_ = 0;
};

}  // namespace rt::gl

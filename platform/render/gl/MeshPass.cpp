#include "platform/render/gl/MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Material.h"

namespace rt::gl {
namespace {

// Placement by position, rotation and scale per instance. Normals are divided by the scale
// (the inverse transpose of rotation times scale), so stretched boxes keep flat, true shading.
// A material that tiles lays its texture on each face by the face's size in metres, projected
// along the axis the face turns to most.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uSunMatrix;
uniform float uTile;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec3 vSun;
out vec4 vColour;
vec3 rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
vec2 tiled(vec3 local, vec3 n) {
    vec3 a = abs(n);
    vec2 p = a.x >= a.y && a.x >= a.z ? local.zy : (a.y >= a.z ? local.xz : local.xy);
    return p / uTile;
}
void main() {
    vec3 local = aPosition * iScale;
    vec3 world = iPosition + rotate(iRotation, local);
    vNormal = rotate(iRotation, aNormal * sign(iScale) / max(abs(iScale), vec3(1e-6)));
    vUv = uTile > 0.0 ? tiled(local, aNormal) : aUv;
    vColour = aColour;
    vWorld = world;
    vSun = (uSunMatrix * vec4(world, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Two filtered comparisons three quarters of a texel either way along a diagonal: 8 depth taps
// that blur the edge over about two texels, for half what four comparisons cost a software
// rasteriser on every pixel.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec3 vSun;
in vec4 vColour;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uLit;
out vec4 fragColor;
float sunlight(float facing) {
    if (uShadowTexel <= 0.0 || facing <= 0.0) return 1.0;
    if (any(lessThan(vSun, vec3(0.0))) || any(greaterThan(vSun, vec3(1.0)))) return 1.0;
    float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - facing));
    float d = 0.75 * uShadowTexel, z = vSun.z - bias;
    float lit = texture(uShadowMap, vec3(vSun.xy + vec2(-d, d), z));
    lit += texture(uShadowMap, vec3(vSun.xy + vec2(d, -d), z));
    return lit * 0.5;
}
void main() {
    vec4 base = uColor * vColour * texture(uTexture, vUv);
    if (uLit < 0.5) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float facing = dot(n, uToSun);
    float sun = max(facing, 0.0) * sunlight(facing);
    vec3 toEye = normalize(uEye - vWorld);
    float highlight = facing > 0.0 ? 0.25 * pow(max(dot(n, normalize(toEye + uToSun)), 0.0), 24.0) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 colour = base.rgb * (ambient + uSunColour * sun) + uSunColour * highlight * sun;
    float fog = uFogDensity * distance(uEye, vWorld);
    colour = mix(colour, uFogColour, 1.0 - exp(-fog * fog));
    fragColor = vec4(colour, base.a);
}
)";

constexpr const char* kDepthFragmentShader = R"(#version 300 es
precision mediump float;
void main() {}
)";

void setVec3(const ShaderProgram& program, const char* name, const Vec3& v) {
    glUniform3f(program.uniform(name), v.x, v.y, v.z);
}

}  // namespace

MeshPass::MeshPass() : program_(kVertexShader, kFragmentShader), depthProgram_(kVertexShader, kDepthFragmentShader) {
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

const GpuMesh& MeshPass::mesh(const MeshKey& key) {
    // The lookup inserts an empty slot for a new key, which the next line fills. The mesh lives on
    // the heap, so the returned reference survives later insertions.
    auto& slot = meshes_[key];
    if (!slot) slot = std::make_unique<GpuMesh>(buildMesh(key));
    return *slot;
}

void MeshPass::uploadInstances(const DrawList& list) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances().size() * sizeof(Instance)),
                 list.instances().data(), GL_STREAM_DRAW);
}

int MeshPass::draw(const DrawList& list, Layer layer, const glm::mat4& viewProjection, const Lighting& lighting,
                   const Shadowing& shadowing) {
    const bool seeThrough = layer == Layer::SeeThrough;
    const auto first = std::find_if(list.batches().begin(), list.batches().end(),
                                    [](const Batch& b) { return b.seeThrough(); });
    const auto begin = seeThrough ? first : list.batches().begin();
    const auto end = seeThrough ? list.batches().end() : first;
    if (begin == end) return 0;
    uploadInstances(list);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program_.uniform("uSunMatrix"), 1, GL_FALSE, glm::value_ptr(shadowing.sunMatrix));
    setVec3(program_, "uToSun", -glm::normalize(lighting.sunDirection));
    setVec3(program_, "uSunColour", lighting.sunColour);
    setVec3(program_, "uSkyAmbient", lighting.skyAmbient);
    setVec3(program_, "uGroundAmbient", lighting.groundAmbient);
    setVec3(program_, "uEye", lighting.eye);
    setVec3(program_, "uFogColour", lighting.fogColour);
    glUniform1f(program_.uniform("uFogDensity"), lighting.fogDensity);
    glUniform1f(program_.uniform("uShadowTexel"), shadowing.texture ? shadowing.texel : 0.0f);
    glUniform1i(program_.uniform("uTexture"), 0);
    glUniform1i(program_.uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowing.texture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // See-through batches test depth but do not hide what is drawn after them.
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    if (seeThrough) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (auto batch = begin; batch != end; ++batch) drawBatch(*batch);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return static_cast<int>(end - begin);
}

// Both faces cast (a thin board's back still blocks the sun); the offset keeps lit faces from
// shadowing themselves.
int MeshPass::drawDepth(const DrawList& list, const glm::mat4& sunMatrix) {
    if (list.batches().empty()) return 0;
    uploadInstances(list);
    depthProgram_.use();
    glUniformMatrix4fv(depthProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(sunMatrix));
    glUniform1f(depthProgram_.uniform("uTile"), 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    int calls = 0;
    for (const Batch& batch : list.batches()) {
        if (batch.material->color.a < 1.0f || batch.material->shader == "unlit") continue;
        const GpuMesh& gpu = mesh(batch.mesh);
        gpu.drawInstances(instanceBuffer_, batch.firstInstance, batch.instanceCount);
        triangles_ += static_cast<long>(gpu.triangles() * batch.instanceCount);
        ++calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
}

void MeshPass::drawBatch(const Batch& batch) {
    const Material& material = *batch.material;
    const Color& c = material.color;
    glUniform4f(program_.uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform1f(program_.uniform("uLit"), material.shader == "unlit" ? 0.0f : 1.0f);
    glUniform1f(program_.uniform("uTile"), material.mainTexture() ? material.tile : 0.0f);
    glBindTexture(GL_TEXTURE_2D, textures_.get(material.mainTexture().get()));
    // The view turns the game's left-handed world into screen space without a mirror, so a front
    // face (wound round its normal, right-handed) shows clockwise; a mirroring scale turns it back.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    const GpuMesh& gpu = mesh(batch.mesh);
    gpu.drawInstances(instanceBuffer_, batch.firstInstance, batch.instanceCount);
    triangles_ += static_cast<long>(gpu.triangles() * batch.instanceCount);
}

}  // namespace rt::gl

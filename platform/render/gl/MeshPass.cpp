/*
 * Draws the batches of a DrawList with one shader program. draw() uploads all instance records
 * into one buffer and sets the values that hold for the whole frame; drawBatch() then sets colour,
 * lighting and texture per batch and draws its range of that buffer. Meshes are built on first use
 * and kept as long as the pass lives. Batches are drawn in list order, so the list decides what
 * blends over what.
 */
#include "platform/render/gl/MeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Material.h"

namespace rt::gl {
namespace {

// Placement by position, rotation and scale per instance. Normals are divided by the scale
// (the inverse transpose of rotation times scale), so stretched boxes keep flat, true shading.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
vec3 rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
    vec3 world = iPosition + rotate(iRotation, aPosition * iScale);
    vNormal = rotate(iRotation, aNormal * sign(iScale) / max(abs(iScale), vec3(1e-6)));
    vUv = aUv;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uLit picks between plain colour (0) and shaded colour (1). With an ambient of 0.35, a face whose
// diffuse term is 0.5 gets 0.35 + 0.65 * 0.5 = 0.675 of its colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform float uAmbient;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), uToSun), 0.0);
    float light = mix(1.0, uAmbient + (1.0 - uAmbient) * diffuse, uLit);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

}  // namespace

MeshPass::MeshPass() : program_(kVertexShader, kFragmentShader) { glGenBuffers(1, &instanceBuffer_); }

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

const GpuMesh& MeshPass::mesh(const MeshKey& key) {
    // The lookup inserts an empty slot for a new key, which the next line fills. The mesh lives on
    // the heap, so the returned reference survives later insertions.
    auto& slot = meshes_[key];
    if (!slot) slot = std::make_unique<GpuMesh>(buildMesh(key));
    return *slot;
}

int MeshPass::draw(const DrawList& list, const glm::mat4& viewProjection, const Lighting& lighting) {
    if (list.batches().empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Respecifies the whole buffer each frame, so it follows the instance count and need not wait
    // for draws still using the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances().size() * sizeof(Instance)),
                 list.instances().data(), GL_STREAM_DRAW);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader's dot product needs the direction towards the light, hence the minus. The vector
    // must not have zero length, as it could not be normalised.
    const Vec3 toSun = -glm::normalize(lighting.sunDirection);
    glUniform3f(program_.uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform1f(program_.uniform("uAmbient"), lighting.ambient);
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    for (const Batch& batch : list.batches()) drawBatch(batch);
    return static_cast<int>(list.batches().size());
}

void MeshPass::drawBatch(const Batch& batch) {
    const Material& material = *batch.material;
    const Color& c = material.color;
    glUniform4f(program_.uniform("uColor"), c.r, c.g, c.b, c.a);
    // Only the exact name "unlit" turns shading off; any other shader name is lit.
    glUniform1f(program_.uniform("uLit"), material.shader == "unlit" ? 0.0f : 1.0f);
    glBindTexture(GL_TEXTURE_2D, textures_.get(material.mainTexture().get()));
    // See-through batches come last; they test depth but do not hide what is drawn after them.
    glDepthMask(c.a < 1.0f ? GL_FALSE : GL_TRUE);
    // The program, uniforms, texture and depth mask set above apply to this call, so they have to
    // come first.
    mesh(batch.mesh).drawInstances(instanceBuffer_, batch.firstInstance, batch.instanceCount);
}

}  // namespace rt::gl

/*
 * Uploads a mesh once into static buffers and draws many copies of it with one call. The
 * constructor records the per-vertex layout, the instancing divisors and the index buffer in a
 * vertex array; each draw adds the per-instance layout, read from a buffer the caller owns. A GL
 * context must be current from construction to destruction.
 */
#include "platform/render/gl/GpuMesh.h"

#include <cstdint>

#include "platform/render/gl/DrawList.h"

namespace rt::gl {
namespace {

// Attribute locations, as the mesh shader declares them.
enum : GLuint { kPosition, kNormal, kUv, kInstancePosition, kInstanceRotation, kInstanceScale, kColour };

// GL takes offsets into the bound buffer as pointers.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}

// The pointer call also records whichever buffer is bound to GL_ARRAY_BUFFER, so the right one
// must be bound first.
void vertexAttribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offset));
}

void instanceAttribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Instance), byteOffset(offset));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    vertexAttribute(kPosition, 3, offsetof(Vertex, position));
    vertexAttribute(kNormal, 3, offsetof(Vertex, normal));
    vertexAttribute(kUv, 2, offsetof(Vertex, uv));
    vertexAttribute(kColour, 4, offsetof(Vertex, colour));
    // A divisor of 1 advances these once per copy instead of once per vertex. It is kept in the
    // vertex array, so draws need not repeat it.
    for (GLuint location : {kInstancePosition, kInstanceRotation, kInstanceScale}) glVertexAttribDivisor(location, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot replace the one recorded here.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::drawInstances(GLuint instances, size_t firstInstance, size_t count) const {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // The batch's start goes into the attribute offsets, because OpenGL ES 3.0's instanced draw
    // takes no first instance; with firstInstance 5, copy 0 reads record 5. That is why the
    // pointers are set again on every draw.
    const size_t base = firstInstance * sizeof(Instance);
    instanceAttribute(kInstancePosition, 3, base + offsetof(Instance, position));
    instanceAttribute(kInstanceRotation, 4, base + offsetof(Instance, rotation));
    instanceAttribute(kInstanceScale, 3, base + offsetof(Instance, scale));
    // With an index buffer bound, the null pointer means offset 0 in it.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace rt::gl

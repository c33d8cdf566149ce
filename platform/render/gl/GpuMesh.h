#pragma once
// A primitive's vertices and indices on the GPU, drawn instanced: the per-object placements
// come from a shared instance buffer.
#include <epoxy/gl.h>

#include "platform/render/gl/PrimitiveMesh.h"

namespace rt::gl {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` copies placed by the Instance records from `firstInstance` on in `instances`.
    void drawInstances(GLuint instances, size_t firstInstance, size_t count) const;
    size_t triangles() const { return static_cast<size_t>(indexCount_) / 3; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace rt::gl

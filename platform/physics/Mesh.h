#pragma once
// A triangle mesh: vertex positions, optional normals (one per vertex) and one or more sub-meshes
// of three vertex indices per triangle. An asset loaded by path from "meshes/NAME.json":
//   { "vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "triangles": [0, 1, 2, ...] }
// ("normals" optional; "subMeshes": [[0, 1, 2, ...], ...] in place of "triangles" for several).
// A loaded mesh is shared by everything that names its path; copy it before editing one user's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/math/Math.h"

namespace rt {

class Mesh {
public:
    explicit Mesh(std::string path = {});
    // A copy is a mesh of its own, with a stamp of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& path() const { return path_; }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vec3> vertices);
    const std::vector<Vec3>& normals() const { return normals_; }
    void setNormals(std::vector<Vec3> normals);

    size_t subMeshCount() const { return subMeshes_.size(); }
    // Empty past the last sub-mesh.
    const std::vector<uint32_t>& triangles(size_t subMesh) const;
    // Past the last sub-mesh it adds empty ones up to `subMesh`.
    void setTriangles(std::vector<uint32_t> indices, size_t subMesh);
    size_t triangleCount() const;

    // Changes with every edit and differs between meshes, so a user that built something from
    // the mesh can tell whether it is still the same.
    uint64_t stamp() const { return stamp_; }

    // Empty when every index names a vertex, each sub-mesh holds whole triangles and the normals
    // are one per vertex or none.
    std::string problem() const;

private:
    void edited();

    std::string path_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    uint64_t stamp_ = 0;
};

template <>
std::shared_ptr<Mesh> Assets::get<Mesh>(const std::string& path, std::string* error);

}  // namespace rt

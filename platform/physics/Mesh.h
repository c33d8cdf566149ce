#pragma once
// A triangle mesh: vertex positions and three indices per triangle. An asset loaded by path from
// "meshes/NAME.json": { "vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...] }.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/math/Math.h"

namespace rt {

class Mesh {
public:
    explicit Mesh(std::string path = {}) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;

    // Empty when every index names a vertex and the count is a multiple of three.
    std::string problem() const;

private:
    std::string path_;
};

template <>
std::shared_ptr<Mesh> Assets::get<Mesh>(const std::string& path, std::string* error);

} // namespace rt

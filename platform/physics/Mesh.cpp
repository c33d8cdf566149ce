/*
 * Holds triangle mesh data and loads it from JSON assets. Each edit stores its list unchecked and
 * takes a fresh stamp from one shared counter, so lists that must agree can be set one after
 * another. The loader fills a mesh through these same setters, has problem() check the whole, and
 * only then caches it for later requests of the same path.
 */
#include "platform/physics/Mesh.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace rt {
namespace {

uint64_t nextStamp() {
    // The first stamp handed out is 1, which leaves 0 free to mean "no mesh" in
    // MeshCollider::shape.
    static uint64_t last = 0;
    return ++last;
}

std::vector<Vec3> readPoints(const nlohmann::json& list, const char* what) {
    std::vector<Vec3> points;
    for (const auto& v : list) {
        // An entry that is not a list of numbers throws here; Assets::get catches that and the
        // size error below alike.
        const auto xyz = v.get<std::vector<float>>();
        if (xyz.size() != 3) throw std::runtime_error(std::string(what) + ": expected [x, y, z], got " + v.dump());
        points.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    return points;
}

}  // namespace

Mesh::Mesh(std::string path) : path_(std::move(path)), stamp_(nextStamp()) {}

Mesh::Mesh(const Mesh& other)
    : path_(other.path_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      subMeshes_(other.subMeshes_),
      stamp_(nextStamp()) {}

void Mesh::edited() { stamp_ = nextStamp(); }

void Mesh::setVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    edited();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    edited();
}

const std::vector<uint32_t>& Mesh::triangles(size_t subMesh) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<uint32_t> none;
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : none;
}

void Mesh::setTriangles(std::vector<uint32_t> indices, size_t subMesh) {
    // Setting sub-mesh 2 on an empty mesh makes three lists, with 0 and 1 left empty.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    edited();
}

size_t Mesh::triangleCount() const {
    size_t indices = 0;
    for (const auto& s : subMeshes_) indices += s.size();
    return indices / 3;
}

std::string Mesh::problem() const {
    if (!normals_.empty() && normals_.size() != vertices_.size()) {
        return std::to_string(normals_.size()) + " normals for " + std::to_string(vertices_.size()) + " vertices";
    }
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        const std::string where = subMeshes_.size() > 1 ? "sub-mesh " + std::to_string(s) + ": " : "triangles: ";
        if (subMeshes_[s].size() % 3 != 0) {
            return where + "the triangle list holds " + std::to_string(subMeshes_[s].size()) +
                   " indices, not a multiple of 3";
        }
        for (uint32_t index : subMeshes_[s]) {
            // Equality is refused too: with 4 vertices the highest index is 3.
            if (index >= vertices_.size()) {
                return where + "index " + std::to_string(index) + " past the last of " +
                       std::to_string(vertices_.size()) + " vertices";
            }
        }
    }
    return {};
}

template <>
std::shared_ptr<Mesh> Assets::get<Mesh>(const std::string& path, std::string* error) {
    // The "mesh:" prefix marks the entries stored below as meshes, which the unchecked cast relies
    // on.
    if (auto it = cache_.find("mesh:" + path); it != cache_.end()) return std::static_pointer_cast<Mesh>(it->second);
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<Mesh>();
    };
    const std::string file = fileFor(path, {".json"});
    if (file.empty()) return refuse(missing("mesh", path, ".json"));
    try {
        std::ifstream in(file);
        // A file that cannot be opened or is malformed makes the parse throw, so it ends as a
        // refusal too.
        const auto j = nlohmann::json::parse(in);
        auto mesh = std::make_shared<Mesh>(path);
        mesh->setVertices(readPoints(j.at("vertices"), "vertices"));
        if (j.contains("normals")) mesh->setNormals(readPoints(j.at("normals"), "normals"));
        if (j.contains("subMeshes")) {
            const auto& subMeshes = j.at("subMeshes");
            for (size_t s = 0; s < subMeshes.size(); ++s) {
                mesh->setTriangles(subMeshes[s].get<std::vector<uint32_t>>(), s);
            }
        } else {
            mesh->setTriangles(j.at("triangles").get<std::vector<uint32_t>>(), 0);
        }
        // Checked before caching, so a refused mesh is not kept and a later call reads the file
        // again.
        if (const std::string why = mesh->problem(); !why.empty()) return refuse(file + ": " + why);
        cache_["mesh:" + path] = mesh;
        return mesh;
    } catch (const std::exception& e) {
        return refuse(file + ": " + e.what());
    }
}

}  // namespace rt

#include "platform/physics/Mesh.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace rt {

std::string Mesh::problem() const {
    if (triangles.size() % 3 != 0) return "the triangle list holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    for (uint32_t index : triangles) {
        if (index >= vertices.size()) {
            return "index " + std::to_string(index) + " past the last of " + std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

template <>
std::shared_ptr<Mesh> Assets::get<Mesh>(const std::string& path, std::string* error) {
    if (auto it = cache_.find("mesh:" + path); it != cache_.end()) return std::static_pointer_cast<Mesh>(it->second);
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<Mesh>();
    };
    const std::string file = fileFor(path, {".json"});
    if (file.empty()) return refuse("no mesh \"" + path + "\" (looked for " + root_ + "/" + path + ".json)");
    try {
        std::ifstream in(file);
        const auto j = nlohmann::json::parse(in);
        auto mesh = std::make_shared<Mesh>(path);
        for (const auto& v : j.at("vertices")) {
            const auto xyz = v.get<std::vector<float>>();
            if (xyz.size() != 3) return refuse(file + ": vertices: expected [x, y, z], got " + v.dump());
            mesh->vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
        }
        mesh->triangles = j.at("triangles").get<std::vector<uint32_t>>();
        if (const std::string why = mesh->problem(); !why.empty()) return refuse(file + ": triangles: " + why);
        cache_["mesh:" + path] = mesh;
        return mesh;
    } catch (const std::exception& e) {
        return refuse(file + ": " + e.what());
    }
}

} // namespace rt

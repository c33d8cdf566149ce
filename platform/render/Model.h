#pragma once
// A 3D model from a glTF 2.0 binary (.glb), an asset loaded by path ("models/bike" is
// assets/models/bike.glb): its named nodes, each with the triangles of its own mesh and of the
// nodes below it, in the node's own space and the game's axes (glTF's z turned round), one part
// per material. A scene object draws one node through its MeshFilter (`model`, `modelNode`).
// Materials keep their base colour, their base colour texture (an image file beside the model)
// and the vertex colours; a material named "Paint" takes the drawing object's own material.
// A file that is not a glTF binary, or is damaged, is refused with one line naming it.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/math/Math.h"

namespace rt {

class Material;

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color colour;
};

// The triangles of one material, wound round their normals (right-handed) like the primitives.
struct ModelPart {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Material> material;  // the model's own
    bool paint = false;                  // drawn in the object's material instead
    float radius = 0;                    // of a sphere about the node's origin that holds it
};

class Model {
public:
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<ModelPart> parts;  // its subtree, in its space
    };

    explicit Model(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The node of that name; the first root's when `name` is empty; null when there is none.
    const Node* node(const std::string& name) const;
    size_t triangleCount(const Node& node) const;

    // Reads a .glb file; empty with the reason in `error` when it cannot.
    static std::shared_ptr<Model> read(const std::string& path, const std::string& file, std::string& error);

private:
    std::string path_;
    std::vector<Node> nodes_;
};

template <>
std::shared_ptr<Model> Assets::get<Model>(const std::string& path, std::string* error);

}  // namespace rt

#pragma once
// A 3D model from a glTF 2.0 binary (.glb), an asset loaded by path ("models/bike" is
// assets/models/bike.glb): its named nodes, each with the triangles of its own mesh and of the
// nodes below it, in the node's own space and the game's axes (glTF's z turned round), one part
// per material. A scene object draws one node through its MeshFilter (`model`, `modelNode`).
// Materials keep their base colour, their base colour texture (an image file beside the model)
// and the vertex colours; a material named "Paint" takes the drawing object's own material.
// A file that is not a glTF binary, or is damaged, is refused with one line naming it.
//
// Cheaper versions for far away: a node named "NAME@METRES" (say "Tree@40") is the version of
// node NAME drawn once the drawing object is at least METRES from the camera (times the object's
// largest scale, so a tree twice the size keeps its detail twice as far); one with no triangles
// draws nothing from there on. A node may have several; the farthest one reached is drawn. They
// are nodes of their own, in their own space like NAME: never drawn as part of a parent's subtree.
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
    struct Node;
    struct Lod {
        float from = 0;  // metres from the camera, at scale 1
        const Node* node = nullptr;
    };
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<ModelPart> parts;  // its subtree, in its space
        std::vector<Lod> lods;         // its cheaper versions, nearest first
    };

    explicit Model(std::string path) : path_(std::move(path)) {}
    Model(const Model&) = delete;  // the nodes' versions point into its own nodes
    Model& operator=(const Model&) = delete;
    const std::string& path() const { return path_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The node of that name; the first root's when `name` is empty; null when there is none.
    const Node* node(const std::string& name) const;
    size_t triangleCount(const Node& node) const;
    // What stands for `node` at `distance` metres (already divided by the object's scale): the
    // node itself, one of its cheaper versions, or null for nothing.
    static const Node* nodeAt(const Node& node, float distance);
    // The node a "NAME@METRES" name is a version of, and from how far; false for other names.
    static bool readLodName(const std::string& name, std::string& base, float& from);

    // Reads a .glb file; empty with the reason in `error` when it cannot.
    static std::shared_ptr<Model> read(const std::string& path, const std::string& file, std::string& error);

private:
    void linkLods();  // throws

    std::string path_;
    std::vector<Node> nodes_;
};

template <>
std::shared_ptr<Model> Assets::get<Model>(const std::string& path, std::string* error);

}  // namespace rt

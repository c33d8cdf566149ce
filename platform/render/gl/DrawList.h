#pragma once
// What a frame draws, grouped so that each mesh-and-material pair is one instanced draw: every
// active object with an enabled Renderer that has a material, and a MeshFilter (its primitive,
// or each part of its model's node).
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/gl/Frustum.h"
#include "platform/render/gl/PrimitiveMesh.h"

namespace rt {
class World;
class Material;
class MeshFilter;
class Transform;
}  // namespace rt

namespace rt::gl {

// One object's placement, as the vertex shader reads it.
struct Instance {
    float position[3];
    float rotation[4];  // x, y, z, w
    float scale[3];     // the mesh's size times the object's lossy scale
};

struct Batch {
    MeshKey mesh;
    const Material* material = nullptr;
    size_t firstInstance = 0;  // into instances()
    size_t instanceCount = 0;
    bool mirrored = false;  // an odd number of negative scales turns the faces' winding round
    float nearest = 0;      // metres from the eye to its nearest instance's origin

    bool seeThrough() const;  // its material's colour alpha is below 1
};

class DrawList {
public:
    // Opaque batches first, nearest first, so that what they hide fails the depth test before
    // it is shaded; then see-through ones (colour alpha below 1) in the order they were first
    // seen, so a frame draws the same way every run. Objects wholly outside the frustum are
    // left out. A model node is drawn in the version its distance from `eye` picks
    // (Model::nodeAt); without an eye, always the node itself.
    void collect(const World& world, const Frustum& frustum = {}, std::optional<Vec3> eye = {});
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Instance>& instances() const { return instances_; }

private:
    void add(const MeshKey& mesh, const Material& material, bool mirrored, const Instance& instance);
    void addModel(const MeshFilter& filter, const Material& material, const Transform& transform,
                  const Frustum& frustum, const std::optional<Vec3>& eye);
    void pack(const std::optional<Vec3>& eye);

    std::vector<std::pair<Batch, std::vector<Instance>>> groups_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
};

}  // namespace rt::gl

/*
 * Builds a frame's draws in two stages. The collect stage culls objects against the frustum and
 * files each instance under its mesh, material and mirroring; pack then flattens these groups into
 * one instance array, gives each batch its range in it, and orders the batches. The groups outlive
 * the frame so that their storage is reused. Batches point at materials and model parts they do
 * not own, so they must be used while those are alive.
 */
#include "platform/render/gl/DrawList.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/render/MeshFilter.h"

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace rt::gl {
namespace {

// The first renderer that is both enabled and has a material wins, so a disabled one does not
// block another on the same object.
const Renderer* enabledRenderer(const SceneObject& object) {
    for (const Renderer* r : object.getComponents<Renderer>()) {
        if (r->enabled() && r->material) return r;
    }
    return nullptr;
}

Instance placement(const Transform& transform, const Vec3& size) {
    const Vec3 p = transform.position();
    const Quat q = transform.rotation();
    const Vec3 s = transform.lossyScale() * size;
    return {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z}};
}

// The primitives fill the unit box: a sphere through its corners holds the drawn shape.
float boundingRadius(const Instance& instance) {
    // Half the box's diagonal: a scale of 2, 2, 1 has length 3 and so a radius of 1.5. Negative
    // scales do no harm, as the length squares them.
    return 0.5f * glm::length(Vec3(instance.scale[0], instance.scale[1], instance.scale[2]));
}

Vec3 centreOf(const Instance& instance) { return {instance.position[0], instance.position[1], instance.position[2]}; }

bool mirrors(const Instance& instance) { return instance.scale[0] * instance.scale[1] * instance.scale[2] < 0; }

}  // namespace

bool Batch::seeThrough() const { return material->color.a < 1.0f; }

void DrawList::collect(const World& world, const Frustum& frustum, std::optional<Vec3> eye) {
    // Only the instances are cleared, so a group keeps its storage and its place in the first-seen
    // order; pack drops those that stay empty.
    for (auto& [batch, instances] : groups_) instances.clear();
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->isDestroying()) continue;
        const MeshFilter* filter = object->getComponent<MeshFilter>();
        const Renderer* renderer = filter ? enabledRenderer(*object) : nullptr;
        if (!renderer) continue;
        if (filter->model) {
            addModel(*filter, *renderer->material, object->transform(), frustum, eye);
            continue;
        }
        const Instance instance = placement(object->transform(), filter->size);
        if (!frustum.seesSphere(centreOf(instance), boundingRadius(instance))) continue;
        const Vec3 extents(instance.scale[0], instance.scale[1], instance.scale[2]);
        add(meshKeyFor(filter->mesh, extents), *renderer->material, mirrors(instance), instance);
    }
    pack(eye);
}

// Parts in the model's paint take the object's material, as does every part of an object drawn
// see-through (a ghost).
void DrawList::addModel(const MeshFilter& filter, const Material& material, const Transform& transform,
                        const Frustum& frustum, const std::optional<Vec3>& eye) {
    const Model::Node* nearest = filter.drawnNode();
    if (!nearest) return;
    const Instance instance = placement(transform, Vec3(1.0f));
    const Vec3 scale = glm::abs(Vec3(instance.scale[0], instance.scale[1], instance.scale[2]));
    const float largest = std::max({scale.x, scale.y, scale.z});
    // Distance is measured in units of the object's largest scale, so a bigger object keeps its
    // near version for longer: 20 metres away at scale 2 counts as 10. Without an eye, or at zero
    // scale, it is 0.
    const float distance = eye && largest > 0 ? glm::distance(*eye, centreOf(instance)) / largest : 0.0f;
    const Model::Node* node = Model::nodeAt(*nearest, distance);
    if (!node) return;
    for (const ModelPart& part : node->parts) {
        // The sphere is centred on the object's origin, so a part's radius has to reach from
        // there, not from the part's own middle.
        if (!frustum.seesSphere(centreOf(instance), part.radius * largest)) continue;
        const bool own = part.paint || material.color.a < 1.0f;
        add(MeshKey{MeshShape::Box, 0, &part}, own ? material : *part.material, mirrors(instance), instance);
    }
}

void DrawList::add(const MeshKey& mesh, const Material& material, bool mirrored, const Instance& instance) {
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) {
        // Materials are compared by address, so two with equal values still make separate batches.
        return g.first.mesh == mesh && g.first.material == &material && g.first.mirrored == mirrored;
    });
    if (group == groups_.end()) group = groups_.insert(groups_.end(), {Batch{mesh, &material, 0, 0, mirrored}, {}});
    group->second.push_back(instance);
}

void DrawList::pack(const std::optional<Vec3>& eye) {
    // Groups of materials no longer drawn are dropped, so a pointer to a freed material never lingers.
    std::erase_if(groups_, [](const auto& g) { return g.second.empty(); });
    batches_.clear();
    instances_.clear();
    for (const auto& [batch, instances] : groups_) {
        float nearest = 0;
        if (eye) {
            nearest = std::numeric_limits<float>::max();
            for (const Instance& i : instances) nearest = std::min(nearest, glm::distance(*eye, centreOf(i)));
        }
        // The array's size before the append is the batch's first index: groups of 3 and 2
        // instances start at 0 and 3.
        batches_.push_back({batch.mesh, batch.material, instances_.size(), instances.size(), batch.mirrored, nearest});
        instances_.insert(instances_.end(), instances.begin(), instances.end());
    }
    // The stable partition keeps see-through batches in group order; the sort below touches only
    // the opaque ones before them.
    const auto seeThrough = std::stable_partition(batches_.begin(), batches_.end(),
                                                  [](const Batch& b) { return !b.seeThrough(); });
    // A big ground's origin lies far off, so it comes after what stands on it. Ties keep the
    // order first seen (and std::sort, unlike a stable sort, needs no memory of its own).
    std::sort(batches_.begin(), seeThrough, [](const Batch& a, const Batch& b) {
        // Each group left has at least one instance, so firstInstance differs between batches and
        // rises in group order. Without an eye every `nearest` is 0 and it alone decides.
        return std::tie(a.nearest, a.firstInstance) < std::tie(b.nearest, b.firstInstance);
    });
}

}  // namespace rt::gl

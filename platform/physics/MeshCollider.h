#pragma once
// A triangle-mesh collider for static geometry. A mesh collider attached to a rigid body is
// refused with a warning and takes no part. Editing the mesh, or giving it another, reshapes the
// collider at the next physics step.
#include <memory>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Mesh.h"

namespace rt {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { set(sharedMesh_, std::move(mesh)); }

    ShapeParams shape() const override;
    static void describe(ClassBuilder<MeshCollider>& c);

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace rt

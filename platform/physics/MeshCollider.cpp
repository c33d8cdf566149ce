/*
 * Describes a collider shaped by a shared mesh, passing the mesh by pointer with its stamp.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams MeshCollider::shape() const {
    ShapeParams s;
    s.kind = ShapeParams::Kind::Mesh;
    s.mesh = sharedMesh_.get();
    // Comparing ShapeParams includes the stamp, so an edit shows under an unchanged pointer.
    s.meshStamp = sharedMesh_ ? sharedMesh_->stamp() : 0;
    return s;
}

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describeBase(c);
    c.field("sharedMesh", &MeshCollider::sharedMesh_);
}

RT_REGISTER_COMPONENT(MeshCollider)

}  // namespace rt

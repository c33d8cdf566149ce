/*
 * Describes the shape by the mesh's address and stamp, so an edit in place changes the parameters
 * too; stamp 0 goes with no mesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeParams MeshCollider::shape() const {
    ShapeParams s;
    s.kind = ShapeParams::Kind::Mesh;
    s.mesh = sharedMesh.get();
    s.meshStamp = sharedMesh ? sharedMesh->stamp() : 0;
    return s;
}

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describeBase(c);
    c.field("sharedMesh", &MeshCollider::sharedMesh);
}

RT_REGISTER_COMPONENT(MeshCollider)

}  // namespace rt

#include "platform/physics/MeshCollider.h"

#include "platform/core/Registration.h"

namespace rt {

ShapeSpec MeshCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Mesh;
    s.mesh = sharedMesh.get();
    return s;
}

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describeBase(c);
    c.field("sharedMesh", &MeshCollider::sharedMesh);
}

RT_REGISTER_COMPONENT(MeshCollider)

} // namespace rt

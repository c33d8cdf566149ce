/*
 * Flips the object's own mesh in start(), normals and winding together so that shading and facing
 * agree, then hands that same mesh to the collider.
 */
#include "props/ReverseNormals.h"

#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"

namespace {

void turnInsideOut(rt::Mesh& mesh) {
    std::vector<rt::Vec3> normals = mesh.normals();
    for (rt::Vec3& n : normals) n = -n;
    mesh.setNormals(std::move(normals));
    for (size_t sub = 0; sub < mesh.subMeshCount(); ++sub) {
        std::vector<uint32_t> triangles = mesh.triangles(sub);
        // Swapping two corners reverses the winding: (0, 1, 2) becomes (1, 0, 2). The bound `i +
        // 2` leaves an incomplete last triple alone.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
        mesh.setTriangles(std::move(triangles), sub);
    }
}

}  // namespace

void ReverseNormals::describe(rt::ClassBuilder<ReverseNormals>&) {}

void ReverseNormals::start() {
    auto* filter = object().getComponent<rt::MeshFilter>();
    const std::shared_ptr<rt::Mesh> mesh = filter ? filter->ownMesh() : nullptr;
    // Without a filter or mesh the collider keeps the shape it has.
    if (!mesh) return;
    turnInsideOut(*mesh);
    if (auto* collider = object().getComponent<rt::MeshCollider>()) collider->setSharedMesh(mesh);
}

RT_REGISTER_COMPONENT(ReverseNormals)

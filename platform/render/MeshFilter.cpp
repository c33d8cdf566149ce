/*
 * Turns shape names into MeshShape values and back through one table whose index is the enum's
 * number, and gives a filter its own mesh to edit. Scene loading comes in through the codec, which
 * throws for a value the table lacks.
 */
#include "platform/render/MeshFilter.h"

#include <array>

#include "platform/core/Registration.h"

namespace rt {
namespace {

// In the order of MeshShape.
constexpr std::array<const char*, 6> kShapeNames{"box", "sphere", "capsule", "cylinder", "ramp", "wheel"};

}  // namespace

const char* meshShapeName(MeshShape shape) { return kShapeNames.at(static_cast<size_t>(shape)); }

bool readMeshShape(const std::string& name, MeshShape& shape) {
    for (size_t i = 0; i < kShapeNames.size(); ++i) {
        if (name == kShapeNames[i]) {
            shape = static_cast<MeshShape>(i);
            return true;
        }
    }
    return false;
}

void FieldCodec<MeshShape>::read(const Json& j, MeshShape& v, LoadContext&) {
    if (j.is_string() && readMeshShape(j.get<std::string>(), v)) return;
    throw FieldError("expected one of box, sphere, capsule, cylinder, ramp, wheel, got " + j.dump());
}

std::shared_ptr<Mesh> MeshFilter::ownMesh() {
    if (!sharedMesh) return nullptr;
    // A second call finds `sharedMesh` already equal to `own_` and keeps the copy with its edits;
    // if `sharedMesh` was since set to another mesh, that one is copied afresh.
    if (sharedMesh != own_) {
        own_ = std::make_shared<Mesh>(*sharedMesh);
        sharedMesh = own_;
    }
    return own_;
}

void MeshFilter::describe(ClassBuilder<MeshFilter>& c) {
    c.field("mesh", &MeshFilter::mesh).field("size", &MeshFilter::size).field("sharedMesh", &MeshFilter::sharedMesh);
    c.field("model", &MeshFilter::model).field("modelNode", &MeshFilter::modelNode);
}

RT_REGISTER_COMPONENT(MeshFilter)

}  // namespace rt

#pragma once
// The shape a Renderer draws: a primitive made in code. `size` is the shape's extents in metres
// along its own x, y and z before the object's scale: a box of size [2, 1, 4] is 2 m wide.
// Capsules and cylinders stand along y; a wheel's axle runs along z (size.z is the tyre's width);
// a ramp rises towards +z.
//
// A filter may name a model instead ("models/bike", `modelNode` "Wheel"): the window renderer
// then draws that node of the model at the model's own size in metres (times the object's
// scale), its origin on the object's, in place of the primitive; `size` is then unused.
//
// A filter may also carry a triangle mesh (`sharedMesh`, "meshes/NAME"), which scripts read and
// edit and give to a MeshCollider; the window renderer still draws the primitive shape.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Mesh.h"
#include "platform/render/Model.h"

namespace rt {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Ramp, Wheel };

// "box", "sphere", "capsule", "cylinder", "ramp", "wheel".
const char* meshShapeName(MeshShape shape);
// The shape of that name; false for a name that is none.
bool readMeshShape(const std::string& name, MeshShape& shape);

class MeshFilter : public Component {
public:
    MeshShape mesh = MeshShape::Box;
    Vec3 size{1, 1, 1};
    std::shared_ptr<Mesh> sharedMesh;  // shared with every object that names the same asset
    std::shared_ptr<Model> model;
    std::string modelNode;  // empty: the model's first root node

    // The node drawn: null without a model or when the model has no node of that name.
    const Model::Node* drawnNode() const { return model ? model->node(modelNode) : nullptr; }

    // This object's own copy of `sharedMesh`, made at the first call (`sharedMesh` then is that
    // copy), so that editing it changes no other object; null without a sharedMesh.
    std::shared_ptr<Mesh> ownMesh();

    static void describe(ClassBuilder<MeshFilter>& c);

private:
    std::shared_ptr<Mesh> own_;
};

// A misspelt shape refuses the scene rather than drawing nothing.
template <>
struct FieldCodec<MeshShape> {
    static const char* typeName() { return "mesh shape"; }
    static void read(const Json& j, MeshShape& v, LoadContext& ctx);  // throws FieldError
    static Json write(MeshShape v) { return meshShapeName(v); }
};

}  // namespace rt

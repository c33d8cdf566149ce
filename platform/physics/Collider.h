#pragma once
// A collider: the shape that touches others. Solid colliders report collisions, trigger colliders
// report enter and leave (see Physics.h for when and in which order). A collider belongs to the
// rigid body on its object or on its nearest parent and is then one of that body's shapes; a
// collider without a body is static. Disabling the component or deactivating its object takes it
// out of the simulation; enabling or activating puts it back. The object's scale scales the shape.
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

class RigidBody;
class Mesh;
namespace bullet {
struct ColliderBinding;
}

// A collider's shape in its object's space, before the object's scale.
struct ShapeParams {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    uint64_t meshStamp = 0;  // the mesh's stamp when read, so an edited mesh is built again
    bool operator==(const ShapeParams&) const = default;
};

// Its fields are set through setters, so that the physics reads a collider again only after a
// change (a field, its transforms, a switch or its layer).
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { set(isTrigger_, trigger); }

    // The rigid body on this object or the nearest parent; nullptr for a static collider.
    RigidBody* attachedRigidbody() const;
    // The base class has no shape and takes no part; the shaped colliders override this.
    virtual ShapeParams shape() const { return {}; }

    void awake() override;
    void onDestroy() override;
    static void describe(ClassBuilder<Collider>& c);

    bullet::ColliderBinding* binding = nullptr;  // runtime-internal: the physics backend's record

protected:
    // The base's editor fields, for the derived classes' describe.
    template <class T>
    static void describeBase(ClassBuilder<T>& c) {
        c.field("isTrigger", &Collider::isTrigger_);
    }
    template <class V, class W>
    void set(V& field, W&& value) {
        field = std::forward<W>(value);
        changed();
    }
    void onSwitched() override { changed(); }

private:
    // The physics reads the collider again at its next step.
    void changed();

    bool isTrigger_ = false;
};

// What onCollisionEnter receives: the collider touched, its object, a contact point (world) and
// the relative velocity (this side's body minus the other's, taken before the step that made the
// contact; a static side counts as still).
struct Collision {
    Ref<Collider> collider;   // the other collider
    Ref<SceneObject> object;  // the other collider's object
    Vec3 point{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace rt

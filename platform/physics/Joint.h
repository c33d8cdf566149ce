#pragma once
// A joint ties the rigid body on its own object to `connectedBody` (or to the world when that is
// empty). It is made at the first physics step after its object is active with both bodies in
// the simulation, and removed when the component is destroyed or its object deactivated, which
// frees the bodies. Where the joint sits is fixed when it is made: the anchors and the axis are
// read then, and the bodies' poses at that moment are the joint's rest.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

class RigidBody;
namespace bullet {
struct JointBinding;
}

class Joint : public Component {
public:
    Ref<RigidBody> connectedBody;  // empty: the world
    Vec3 anchor{0, 0, 0};          // own object space
    Vec3 connectedAnchor{0, 0, 0};  // connected object space; world space when tied to the world
    // When set, the connected anchor is wherever the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis{1, 0, 0};            // own object space
    bool enableCollision = false;  // whether the two bodies still collide with each other

    void awake() override;
    void onDestroy() override;

    bullet::JointBinding* binding = nullptr;  // runtime-internal: the physics backend's record

protected:
    Joint() = default;  // only the kinds of joint below are made

    // The base's editor fields, for the derived classes' describe.
    template <class T>
    static void describeBase(ClassBuilder<T>& c) {
        c.field("connectedBody", &Joint::connectedBody)
            .field("anchor", &Joint::anchor)
            .field("connectedAnchor", &Joint::connectedAnchor)
            .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
            .field("axis", &Joint::axis)
            .field("enableCollision", &Joint::enableCollision);
    }
};

} // namespace rt

#pragma once
// A limb drawn between two of the rider's ragdoll bodies (a shoulder on the torso to a hand, a
// hip to a foot): after every frame's updates it sits halfway between the two points, its y axis
// along the line from one to the other, stretched along y to the line's length, so the limb
// follows the bodies wherever the ragdoll throws them. It is only drawn: no collider, no body.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

class RiderLimb : public rt::Component {
public:
    rt::Ref<rt::SceneObject> from;
    rt::Vec3 fromPoint{0, 0, 0};  // in `from`'s space
    rt::Ref<rt::SceneObject> to;
    rt::Vec3 toPoint{0, 0, 0};  // in `to`'s space

    void lateUpdate() override;
    static void describe(rt::ClassBuilder<RiderLimb>& c);
};

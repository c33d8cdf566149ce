#pragma once
// A collider: the shape that touches others. Solid colliders report collisions, trigger colliders
// report enter and leave. The physics backend gives colliders their shapes and runs them.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

class Collider : public Component {
public:
    bool isTrigger = false;
    static void describe(ClassBuilder<Collider>& c);
};

struct Collision {
    Ref<Collider> collider;   // the other collider
    Ref<SceneObject> object;  // the other collider's object
    Vec3 point{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

} // namespace rt

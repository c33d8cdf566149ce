#pragma once
// A capsule collider: `height` end to end (at least 2 * radius) along `direction` (0 x, 1 y, 2 z).
#include "platform/physics/Collider.h"

namespace rt {

class CapsuleCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeParams shape() const override;
    static void describe(ClassBuilder<CapsuleCollider>& c);
};

} // namespace rt

#pragma once
// A sphere collider. A non-uniform scale takes its largest axis.
#include "platform/physics/Collider.h"

namespace rt {

class SphereCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    ShapeParams shape() const override;
    static void describe(ClassBuilder<SphereCollider>& c);
};

} // namespace rt

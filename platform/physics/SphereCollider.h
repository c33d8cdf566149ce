#pragma once
// A sphere collider. A non-uniform scale takes its largest axis.
#include "platform/physics/Collider.h"

namespace rt {

class SphereCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(const Vec3& center) { set(center_, center); }
    void setRadius(float radius) { set(radius_, radius); }

    ShapeParams shape() const override;
    static void describe(ClassBuilder<SphereCollider>& c);

private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace rt

#pragma once
// A capsule collider: `height` end to end (at least 2 * radius) along `direction` (0 x, 1 y, 2 z).
#include "platform/physics/Collider.h"

namespace rt {

class CapsuleCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setCenter(const Vec3& center) { set(center_, center); }
    void setRadius(float radius) { set(radius_, radius); }
    void setHeight(float height) { set(height_, height); }
    void setDirection(int direction) { set(direction_, direction); }

    ShapeParams shape() const override;
    static void describe(ClassBuilder<CapsuleCollider>& c);

private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rt

#pragma once
// A box collider: `size` along the object's axes, centred at `center` (object space).
#include "platform/physics/Collider.h"

namespace rt {

class BoxCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    void setCenter(const Vec3& center) { set(center_, center); }
    void setSize(const Vec3& size) { set(size_, size); }

    ShapeParams shape() const override;
    static void describe(ClassBuilder<BoxCollider>& c);

private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

}  // namespace rt

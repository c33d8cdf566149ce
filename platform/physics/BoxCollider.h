#pragma once
// A box collider: `size` along the object's axes, centred at `center` (object space).
#include "platform/physics/Collider.h"

namespace rt {

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    ShapeParams shape() const override;
    static void describe(ClassBuilder<BoxCollider>& c);
};

} // namespace rt

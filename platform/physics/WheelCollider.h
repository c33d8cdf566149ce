#pragma once
// A wheel's ground probe: after each physics step it casts from the wheel centre down its
// object's -y axis over `suspensionDistance + radius` (world units) and keeps what it touched.
// It has no shape of its own, ignores triggers and its own body's colliders, and applies no force.
// A car's wheel takes its suspension ray instead, cast once for the probe and the car's next
// step: the same line, from where the wheel sat on the body when the car was fitted.
#include "platform/physics/Collider.h"

namespace rt {

struct WheelHit {
    Ref<Collider> collider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0.0f;  // from the wheel centre
};

class WheelCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;

    bool isGrounded() const { return grounded_; }
    // True with the last step's contact while the wheel touches the ground.
    bool getGroundHit(WheelHit& hit) const;
    static void describe(ClassBuilder<WheelCollider>& c);

    void setGroundHit(const WheelHit* hit);  // runtime-internal, after each step

private:
    bool grounded_ = false;
    WheelHit hit_;
};

} // namespace rt

#pragma once
// Dirt thrown by a fast car on the ground: the front-left wheel's last ground contact says
// whether the car is on "Ground"; above 40 km/h there the dirt plays, started at the wheel.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class WheelCollider;
class ParticleSystem;
}  // namespace rt

class RaycastTest : public rt::Component {
public:
    static constexpr float kDirtSpeedKmh = 40.0f;

    rt::Ref<rt::WheelCollider> WheelColliderFL;
    bool onGround = false;
    rt::Ref<rt::ParticleSystem> dirt;
    rt::Ref<rt::SceneObject> Player;

    void update() override;
    static void describe(rt::ClassBuilder<RaycastTest>& c);

private:
    void readGround();
    float playerSpeedKmh() const;
};

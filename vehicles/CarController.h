#pragma once
// The tilt control of a car in the air: while the "Right" (or else the "Left") on-screen button
// is held, every physics step gives the car's body a torque impulse about the world x axis.
#include <string>

#include "platform/core/Component.h"

namespace rt {
class RigidBody;
}

class CarController : public rt::Component {
public:
    static constexpr float kTiltTorque = 16000.0f;  // per second of step

    bool Left = false;
    bool Right = false;

    void ButtonLeftRightDown(const std::string& BtnName);
    void ButtonLeftRightUp(const std::string& BtnName);

    void awake() override;
    void fixedUpdate() override;
    static void describe(rt::ClassBuilder<CarController>& c);

private:
    void setButton(const std::string& BtnName, bool held);
    rt::Ref<rt::RigidBody> body_;
};

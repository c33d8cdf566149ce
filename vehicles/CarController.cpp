#include "vehicles/CarController.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

void CarController::ButtonLeftRightDown(const std::string& BtnName) { setButton(BtnName, true); }

void CarController::ButtonLeftRightUp(const std::string& BtnName) { setButton(BtnName, false); }

// Names are compared exactly, and one other than "Left" or "Right" changes nothing.
void CarController::setButton(const std::string& BtnName, bool held) {
    if (BtnName == "Left") {
        Left = held;
    } else if (BtnName == "Right") {
        Right = held;
    }
}

void CarController::awake() { body_ = object().getComponent<rt::RigidBody>(); }

// With both buttons held only Right acts. The tilt turns the car about its own pitch axis (its
// x), whichever way it faces: about the world's x a car that faces +x would roll onto its side.
void CarController::fixedUpdate() {
    if (!body_ || !(Left || Right)) return;
    const float impulse = kTiltTorque * world().time().deltaTime;
    body_->addTorque(body_->transform().right() * (Right ? impulse : -impulse), rt::ForceMode::Impulse);
}

void CarController::describe(rt::ClassBuilder<CarController>& c) {
    c.field("Left", &CarController::Left)
        .field("Right", &CarController::Right)
        .method("ButtonLeftRightDown", &CarController::ButtonLeftRightDown)
        .method("ButtonLeftRightUp", &CarController::ButtonLeftRightUp);
}

RT_REGISTER_COMPONENT(CarController)

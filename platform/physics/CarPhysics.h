#pragma once
// A car's drive: the rigid body on its object rides on wheels (a raycast vehicle in the physics
// backend), driven by the virtual axes "Horizontal" (steer) and "Vertical" (throttle; against the
// direction of travel it brakes, from a stop it reverses). A disabled car drives nothing and
// holds its brakes, so it stands still on its wheels.
//
// Each wheel is a WheelCollider on a child of the car: its position (plus `center`) is where the
// suspension is fixed to the body, its `suspensionDistance` the suspension's rest length and its
// `radius` the tyre's. The wheels are fitted when the body enters the simulation; the tuning
// below is applied at every step. A wheel model, when given, takes its wheel's pose (steering,
// suspension, spin) after each step.
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/physics/VehicleController.h"

namespace rt {

class RigidBody;
class WheelCollider;
namespace bullet {
struct CarBinding;
}

// What the car asks of its wheels for the next step.
struct CarControls {
    float engineForce = 0.0f;  // newtons on each driven wheel, + forwards
    float brakeForce = 0.0f;   // newtons on each wheel
    float steerAngle = 0.0f;   // degrees on each steering wheel, + to the right
};

class CarPhysics : public VehicleController {
public:
    std::vector<Ref<WheelCollider>> wheels;     // the first `steeringWheels` steer
    std::vector<Ref<SceneObject>> wheelModels;  // in the order of `wheels`; any may be absent
    int steeringWheels = 2;
    bool allWheelDrive = false;  // otherwise only the wheels that do not steer are driven

    float engineForce = 2500.0f;      // N per driven wheel at full throttle
    float brakeForce = 4000.0f;       // N per wheel at full brake
    float idleBrakeForce = 150.0f;    // N per wheel with no throttle: rolling resistance
    float topSpeed = 120.0f;          // km/h forwards
    float reverseTopSpeed = 25.0f;    // km/h backwards
    float maxSteerAngle = 30.0f;      // degrees, standing
    float topSpeedSteerAngle = 8.0f;  // degrees at the top speed: the limit falls with the speed
    float steerSpeed = 120.0f;        // degrees per second the wheels turn towards the asked angle
    // The most sideways pull full steer asks for, m/s²: at speed the steer limit falls further so
    // that a full turn of the wheel bends the path at this rate (0: no such limit).
    float corneringGrip = 0.0f;
    // Per kilogram of the body, as the raycast vehicle takes them: 1/s² and 1/s.
    float suspensionStiffness = 40.0f;
    float suspensionDamping = 3.0f;      // while extending
    float suspensionCompression = 4.0f;  // while compressing
    float frictionSlip = 1.6f;           // grip: the most friction as a multiple of the wheel's load
    float rollInfluence = 0.3f;          // 0: cornering cannot tip the body; 1: the full tipping torque
    Vec3 centerOfMassOffset{0, 0, 0};    // added to the colliders' centre of mass, in the car's frame

    // The body's speed, km/h, whichever way it moves.
    float speedKmh() const override;
    // Along the car's forward axis (+z), km/h; negative when reversing.
    float forwardSpeedKmh() const;
    // What the wheels get at the next step: the driver's input while enabled, parked otherwise.
    CarControls controls() const;
    RigidBody* body() const { return body_.get(); }

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;
    static void describe(ClassBuilder<CarPhysics>& c);

    bullet::CarBinding* binding = nullptr;  // runtime-internal: the physics backend's record

private:
    CarControls drive(float throttle, float steer, float dt) const;
    float steerLimit() const;
    float wheelbase() const;
    Ref<RigidBody> body_;
    CarControls driven_;
};

}  // namespace rt

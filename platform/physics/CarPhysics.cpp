#include "platform/physics/CarPhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/Backend.h"

namespace rt {
namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
// Below this the car counts as standing: throttle either way drives instead of braking.
constexpr float kStandingKmh = 1.0f;
}  // namespace

float CarPhysics::speedKmh() const { return body_ ? glm::length(body_->velocity()) * kMetresPerSecondToKmh : 0.0f; }

float CarPhysics::forwardSpeedKmh() const {
    return body_ ? glm::dot(body_->velocity(), transform().forward()) * kMetresPerSecondToKmh : 0.0f;
}

CarControls CarPhysics::controls() const {
    if (isActiveAndEnabled()) return driven_;
    // Parked: full brake, no engine, wheels straight. driven_ is left as it was.
    return {0.0f, brakeForce, 0.0f};
}

void CarPhysics::awake() {
    body_ = object().getComponent<RigidBody>();
    if (!body_) Log::error("CarPhysics on '" + object().name() + "' needs a RigidBody on the same object");
    world().physics().backend().add(*this);
}

void CarPhysics::onDestroy() { world().physics().backend().forget(*this); }

void CarPhysics::fixedUpdate() {
    const Input& input = world().input();
    driven_ = drive(input.getAxisRaw("Vertical"), input.getAxisRaw("Horizontal"), world().time().deltaTime);
}

// Throttle against the direction of travel brakes; from a stand it drives either way, up to the
// top speed of that direction. The wheels turn towards the asked angle at `steerSpeed`.
CarControls CarPhysics::drive(float throttle, float steer, float dt) const {
    CarControls c;
    const float along = forwardSpeedKmh();
    // At 50 km/h forwards, throttle -0.5 brakes with 4000 * 0.5 = 2000 N per wheel; at 0.5 km/h it
    // drives backwards with 2500 * -0.5 = -1250 N.
    const bool against = (throttle > 0.0f && along < -kStandingKmh) || (throttle < 0.0f && along > kStandingKmh);
    if (throttle == 0.0f) {
        c.brakeForce = idleBrakeForce;
    } else if (against) {
        c.brakeForce = brakeForce * std::fabs(throttle);
    } else {
        const float limit = throttle > 0.0f ? topSpeed : reverseTopSpeed;
        // At or above the limit neither force is set, so the car coasts.
        if (std::fabs(along) < limit) c.engineForce = engineForce * throttle;
    }
    const float wanted = steerLimit() * std::clamp(steer, -1.0f, 1.0f);
    const float turn = steerSpeed * dt;
    // Moves at most `turn` degrees a call: 120 degrees per second over a 0.02 s step is 2.4, so
    // going from 0 to 30 takes 13 steps.
    c.steerAngle = driven_.steerAngle + std::clamp(wanted - driven_.steerAngle, -turn, turn);
    return c;
}

// A full turn of the wheel that suits a crawl would throw a fast car over. With a cornering grip
// the angle is also held to what bends the path by that pull at this speed: the turn a second
// of full steer makes then stays about the same from town speed up.
float CarPhysics::steerLimit() const {
    const float share = topSpeed > 0.0f ? std::clamp(speedKmh() / topSpeed, 0.0f, 1.0f) : 0.0f;
    const float limit = maxSteerAngle + (topSpeedSteerAngle - maxSteerAngle) * share;
    const float metresPerSecond = speedKmh() / kMetresPerSecondToKmh;
    if (corneringGrip <= 0.0f || metresPerSecond <= 0.0f) return limit;
    const float bend = glm::degrees(std::atan(wheelbase() * corneringGrip / (metresPerSecond * metresPerSecond)));
    return std::min(limit, bend);
}

// Along the car's forward axis, from the rearmost wheel to the foremost.
float CarPhysics::wheelbase() const {
    float front = 0.0f, rear = 0.0f;
    bool any = false;
    for (const auto& wheel : wheels) {
        if (!wheel) continue;
        const float z = wheel->transform().localPosition().z + wheel->center.z;
        front = any ? std::max(front, z) : z;
        rear = any ? std::min(rear, z) : z;
        any = true;
    }
    return front - rear;
}

void CarPhysics::describe(ClassBuilder<CarPhysics>& c) {
    c.field("wheels", &CarPhysics::wheels)
        .field("wheelModels", &CarPhysics::wheelModels)
        .field("steeringWheels", &CarPhysics::steeringWheels)
        .field("allWheelDrive", &CarPhysics::allWheelDrive)
        .field("engineForce", &CarPhysics::engineForce)
        .field("brakeForce", &CarPhysics::brakeForce)
        .field("idleBrakeForce", &CarPhysics::idleBrakeForce)
        .field("topSpeed", &CarPhysics::topSpeed)
        .field("reverseTopSpeed", &CarPhysics::reverseTopSpeed)
        .field("maxSteerAngle", &CarPhysics::maxSteerAngle)
        .field("topSpeedSteerAngle", &CarPhysics::topSpeedSteerAngle)
        .field("steerSpeed", &CarPhysics::steerSpeed)
        .field("corneringGrip", &CarPhysics::corneringGrip)
        .field("suspensionStiffness", &CarPhysics::suspensionStiffness)
        .field("suspensionDamping", &CarPhysics::suspensionDamping)
        .field("suspensionCompression", &CarPhysics::suspensionCompression)
        .field("frictionSlip", &CarPhysics::frictionSlip)
        .field("rollInfluence", &CarPhysics::rollInfluence)
        .field("centerOfMassOffset", &CarPhysics::centerOfMassOffset);
}

RT_REGISTER_COMPONENT(CarPhysics)

}  // namespace rt

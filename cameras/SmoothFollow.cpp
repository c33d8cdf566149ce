/*
 * Works from the camera's own transform: each late update eases its current heading and height
 * towards the wanted ones, then builds the new position from the results. No other record of the
 * eased values is kept, so moving the camera elsewhere also shifts where the next step begins.
 * Nothing moves while there is no target.
 */
#include "cameras/SmoothFollow.h"

#include "level/LevelFinishScrpt.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"

void SmoothFollow::describe(rt::ClassBuilder<SmoothFollow>& c) {
    c.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("thisangle", &SmoothFollow::thisangle)
        .field("Cars", &SmoothFollow::Cars);
    c.method("TakeTarget", &SmoothFollow::TakeTarget)
        .method("FunctionIncreseHightDistance", &SmoothFollow::FunctionIncreseHightDistance);
}

// The delay lets the level place or create the vehicle first.
void SmoothFollow::start() { invoke(&SmoothFollow::TakeTarget, 0.3f); }

void SmoothFollow::TakeTarget() { target = world().findWithTag("Body"); }

void SmoothFollow::lateUpdate() {
    if (!target) return;
    // A one-shot signal: clearing the flag means the angle is set once per request.
    if (LevelFinishScrpt::ChangeAngle) {
        thisangle = -100.0f;
        LevelFinishScrpt::ChangeAngle = false;
    }
    const rt::Transform& followed = target->transform();
    const float dt = world().time().deltaTime;
    const float wantedHeading = followed.eulerAngles().y + thisangle;
    const float wantedHeight = followed.position().y + height;
    // The damping is a rate per second: 3 at a frame time of 1/60 s closes 0.05 of the remaining
    // angle.
    const float heading = rt::lerpAngle(transform().eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float newHeight = rt::lerp(transform().position().y, wantedHeight, heightDamping * dt);

    // Turning about the up axis alone keeps the offset horizontal; the height is then replaced by
    // the eased one.
    rt::Vec3 position = followed.position() - (rt::angleAxis(heading, rt::axis::up) * rt::axis::forward) * distance;
    position.y = newHeight;
    transform().setPosition(position);
    // Has to follow the move, because the direction is taken from the new position.
    transform().lookAt(followed.position());
}

void SmoothFollow::FunctionIncreseHightDistance() {
    const float dt = world().time().deltaTime;
    for (size_t n = 0; n < Cars.size(); ++n) {
        const auto* car = world().findObjectOfType<rt::VehicleController>();
        if (!car) return;
        // Exactly 30 km/h changes nothing. Both values move by the same step, so 10 and 5 become
        // 13 and 8 together.
        if (car->speedKmh() > 30.0f) {
            if (distance <= 20.0f || height <= 8.0f) {
                distance += dt;
                height += dt;
            }
        } else if (car->speedKmh() < 30.0f && distance > 13.0f && height > 4.0f) {
            distance -= dt;
            height -= dt;
        }
    }
}

RT_REGISTER_COMPONENT(SmoothFollow)

#include "vehicles/BikeSuspension.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

void DrawnSpring::step(float load, float rest, float seconds, float hertz, float damping, float gain, float travel,
                       float droop) {
    const float omega = 2.0f * 3.14159265f * hertz;
    const float push = gain * (load - rest) - omega * omega * compression - 2.0f * damping * omega * speed;
    speed += push * seconds;
    compression += speed * seconds;
    if (compression > travel || compression < -droop) {  // at a stop: it stays there until pushed back
        compression = std::clamp(compression, -droop, travel);
        speed = 0.0f;
    }
}

void BikeSuspension::describe(rt::ClassBuilder<BikeSuspension>& c) {
    c.field("frontWheel", &BikeSuspension::frontWheel)
        .field("rearWheel", &BikeSuspension::rearWheel)
        .field("frontFork", &BikeSuspension::frontFork)
        .field("forkAxis", &BikeSuspension::forkAxis)
        .field("forkSliders", &BikeSuspension::forkSliders)
        .field("frontWheelLook", &BikeSuspension::frontWheelLook)
        .field("swingarmPivot", &BikeSuspension::swingarmPivot)
        .field("rearWheelLook", &BikeSuspension::rearWheelLook)
        .field("hertz", &BikeSuspension::hertz)
        .field("damping", &BikeSuspension::damping)
        .field("gain", &BikeSuspension::gain)
        .field("travel", &BikeSuspension::travel)
        .field("droop", &BikeSuspension::droop)
        .field("swingarmReach", &BikeSuspension::swingarmReach);
}

// Once a step, before the physics moves on: the velocities are those the last step left.
void BikeSuspension::fixedUpdate() {
    const float seconds = world().time().deltaTime;
    if (!(seconds > 0.0f)) return;
    // The front is sprung along the fork, the rear square to the swingarm.
    if (frontWheel && frontFork) feel(*frontWheel, forkLine(), frontEnd_, front_, seconds);
    if (rearWheel && swingarmPivot && swingarmPivot->parent())
        feel(*rearWheel, swingarmPivot->parent()->transform().up(), rearEnd_, rear_, seconds);
}

void BikeSuspension::feel(const rt::RigidBody& wheel, const rt::Vec3& up, End& end, DrawnSpring& spring,
                          float seconds) {
    const rt::Vec3 velocity = wheel.velocity();
    const rt::Vec3 gravity = world().physics().gravity;
    // Over the last few steps: a contact's one-step jolt and its rebound the next step cancel,
    // a landing's lasting change of velocity stays.
    const size_t span = std::min(end.steps, end.velocities.size());
    if (span > 0) {
        const rt::Vec3 then = end.velocities[(end.steps - span) % end.velocities.size()];
        const float load = glm::dot((velocity - then) / (seconds * static_cast<float>(span)) - gravity, up);
        spring.step(load, glm::length(gravity), seconds, hertz, damping, gain, travel, droop);
    }
    end.velocities[end.steps % end.velocities.size()] = velocity;
    ++end.steps;
}

void BikeSuspension::lateUpdate() {
    placeFront();
    placeRear();
}

rt::Vec3 BikeSuspension::forkLine() const { return glm::normalize(frontFork->transform().rotation() * forkAxis); }

void BikeSuspension::placeFront() {
    if (forkSliders) forkSliders->transform().setLocalPosition(glm::normalize(forkAxis) * front_.compression);
    if (frontWheelLook && frontFork) {
        rt::Transform& look = frontWheelLook->transform();
        const rt::Vec3 along = forkLine() * front_.compression;
        look.setLocalPosition(glm::inverse(look.parent()->rotation()) * along);
    }
}

// The swingarm turns up by as much as its axle has risen; the wheel's look goes where the axle went.
void BikeSuspension::placeRear() {
    if (!swingarmPivot) return;
    rt::Transform& pivot = swingarmPivot->transform();
    pivot.setLocalRotation(rt::angleAxis(-glm::degrees(rear_.compression / swingarmReach), rt::axis::forward));
    if (!rearWheelLook || !rearWheel) return;
    rt::Transform& look = rearWheelLook->transform();
    const rt::Vec3 axle = rearWheel->transform().position();
    const rt::Vec3 hinge = pivot.position();
    const rt::Quat turn = pivot.rotation() * glm::inverse(pivot.parent()->rotation());
    look.setLocalPosition(glm::inverse(look.parent()->rotation()) * (hinge + turn * (axle - hinge) - axle));
}

RT_REGISTER_COMPONENT(BikeSuspension)

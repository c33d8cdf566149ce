#include "vehicles/RaycastTest.h"

#include "platform/core/Registration.h"
#include "platform/physics/VehicleController.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

void RaycastTest::update() {
    readGround();
    if (!dirt) return;
    if (playerSpeedKmh() > kDirtSpeedKmh && onGround) {
        // Placed only when it starts: a playing emitter stays where it began.
        if (!dirt->isPlaying()) {
            dirt->play();
            if (WheelColliderFL) dirt->transform().setPosition(WheelColliderFL->transform().position());
        }
    } else {
        dirt->stop();
    }
}

// Touching nothing keeps the last answer, so a car that leaves the ground keeps throwing dirt.
void RaycastTest::readGround() {
    rt::WheelHit hit;
    if (!WheelColliderFL || !WheelColliderFL->getGroundHit(hit) || !hit.collider) return;
    onGround = hit.collider->object().tag() == "Ground";
}

float RaycastTest::playerSpeedKmh() const {
    const auto* car = Player ? Player->getComponent<rt::VehicleController>() : nullptr;
    return car ? car->speedKmh() : 0.0f;
}

void RaycastTest::describe(rt::ClassBuilder<RaycastTest>& c) {
    c.field("WheelColliderFL", &RaycastTest::WheelColliderFL)
        .field("onGround", &RaycastTest::onGround)
        .field("dirt", &RaycastTest::dirt)
        .field("Player", &RaycastTest::Player);
}

RT_REGISTER_COMPONENT(RaycastTest)

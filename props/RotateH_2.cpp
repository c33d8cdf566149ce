/*
 * Keeps the angles of an arm and a plate as running values, changes their z parts from two key
 * sets and writes both back each frame. The arm's step is worked out first because the plate must
 * take its opposite before its own keys are judged. Start copies the current angles, so nothing
 * jumps on the first write.
 */
#include "props/RotateH_2.h"

#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// Both ends count as inside, so a step may land exactly on a limit.
bool within(float angle, float low, float high) { return angle >= low && angle <= high; }

}  // namespace

void RotateH_2::describe(rt::ClassBuilder<RotateH_2>& c) {
    c.field("KeyFOR1", &RotateH_2::KeyFOR1)
        .field("KeyAB1", &RotateH_2::KeyAB1)
        .field("KeyBAK1", &RotateH_2::KeyBAK1)
        .field("KeyFOR2", &RotateH_2::KeyFOR2)
        .field("KeyAB2", &RotateH_2::KeyAB2)
        .field("KeyBAK2", &RotateH_2::KeyBAK2)
        .field("arm", &RotateH_2::arm)
        .field("plate", &RotateH_2::plate)
        .field("armSpeed", &RotateH_2::armSpeed)
        .field("plateSpeed", &RotateH_2::plateSpeed)
        .field("minArmAngle", &RotateH_2::minArmAngle)
        .field("maxArmAngle", &RotateH_2::maxArmAngle)
        .field("minPlateAngle", &RotateH_2::minPlateAngle)
        .field("maxPlateAngle", &RotateH_2::maxPlateAngle);
}

void RotateH_2::start() {
    if (arm) armRot = arm->transform().localEulerAngles();
    if (plate) plateRot = plate->transform().localEulerAngles();
}

void RotateH_2::update() {
    if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
    if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);
    const float dt = world().time().deltaTime;

    const float armStep = stepWithin(KeyAB1, KeyFOR1, KeyBAK1, armSpeed * dt, armRot.z, minArmAngle, maxArmAngle);
    armRot.z += armStep;
    plateRot.z -= armStep;  // the counter-turn keeps the plate level, whatever its own limits

    // The limits are tested against the angle after the counter-turn. If the arm has carried the
    // plate outside them, its own keys work again only for a step that lands back inside.
    plateRot.z += stepWithin(KeyAB2, KeyFOR2, KeyBAK2, plateSpeed * dt, plateRot.z, minPlateAngle, maxPlateAngle);

    if (arm) arm->transform().setLocalEulerAngles(armRot);
    if (plate) plate->transform().setLocalEulerAngles(plateRot);
}

float RotateH_2::stepWithin(rt::KeyCode ab, rt::KeyCode forward, rt::KeyCode back, float step, float angle, float low,
                            float high) const {
    const rt::Input& in = world().input();
    // With a limit of 45, an angle of 44 and a step of 3, 47 is refused and the angle stays at 44.
    // If the back key is held too, the refused forward step falls through to the back test, giving
    // 41.
    if (in.getKey(ab) && in.getKey(forward) && within(angle + step, low, high)) return step;
    if (in.getKey(ab) && in.getKey(back) && within(angle - step, low, high)) return -step;
    return 0.0f;
}

RT_REGISTER_COMPONENT(RotateH_2)

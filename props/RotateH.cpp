/*
 * Accumulates a y angle from held keys and writes the full set of angles to the arm each frame.
 * Start copies the arm's own angles first, so the first write does not make it jump.
 */
#include "props/RotateH.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

void RotateH::describe(rt::ClassBuilder<RotateH>& c) {
    c.field("KeyFOR", &RotateH::KeyFOR)
        .field("KeyAB", &RotateH::KeyAB)
        .field("KeyBAK", &RotateH::KeyBAK)
        .field("arm", &RotateH::arm)
        .field("armSpeed", &RotateH::armSpeed);
}

void RotateH::start() {
    if (arm) armRot = arm->transform().localEulerAngles();
}

void RotateH::update() {
    if (!arm) return;
    const rt::Input& in = world().input();
    const float step = armSpeed * world().time().deltaTime;
    // Forward is tested first, so it wins when all three keys are held.
    if (in.getKey(KeyAB) && in.getKey(KeyFOR)) {
        armRot.y += step;
    } else if (in.getKey(KeyAB) && in.getKey(KeyBAK)) {
        armRot.y -= step;
    }
    arm->transform().setLocalEulerAngles(armRot);
}

RT_REGISTER_COMPONENT(RotateH)

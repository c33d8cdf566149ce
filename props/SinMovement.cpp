/*
 * Sets the position afresh from the stored start and the world clock each physics step, so no
 * error builds up; x and y stay at their starting values.
 */
#include "props/SinMovement.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void SinMovement::describe(rt::ClassBuilder<SinMovement>& c) {
    c.field("speed", &SinMovement::speed).field("magnitude", &SinMovement::magnitude);
}

void SinMovement::start() { startPosition = transform().position(); }

void SinMovement::fixedUpdate() {
    const float offset = std::sin(static_cast<float>(world().time().time) * speed) * magnitude;
    transform().setPosition(startPosition + rt::Vec3(0.0f, 0.0f, offset));
}

RT_REGISTER_COMPONENT(SinMovement)

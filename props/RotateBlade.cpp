/*
 * Turns the object each frame by speed times frame time; pivoting on its own position keeps it in
 * place.
 */
#include "props/RotateBlade.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void RotateBlade::describe(rt::ClassBuilder<RotateBlade>& c) { c.field("speed", &RotateBlade::speed); }

void RotateBlade::update() {
    transform().rotateAround(transform().position(), rt::axis::forward, world().time().deltaTime * speed);
}

RT_REGISTER_COMPONENT(RotateBlade)

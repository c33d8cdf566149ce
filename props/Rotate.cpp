/*
 * Turns the object a little each frame, scaled by frame time; awake must cache the transform
 * before update dereferences it.
 */
#include "props/Rotate.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void Rotate::describe(rt::ClassBuilder<Rotate>& c) { c.field("speed", &Rotate::speed); }

void Rotate::awake() { transform = &object().transform(); }

void Rotate::update() { transform->rotate({0.0f, speed * world().time().deltaTime, 0.0f}); }

RT_REGISTER_COMPONENT(Rotate)

/*
 * Switches one object on from the collision callback; nothing here switches it off, so later hits
 * only ask for the same state again.
 */
#include "props/OnCollisionActiveObject.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"

void OnCollisionActiveObject::describe(rt::ClassBuilder<OnCollisionActiveObject>& c) {
    c.field("Fire", &OnCollisionActiveObject::Fire);
}

void OnCollisionActiveObject::onCollisionEnter(const rt::Collision&) { level::setActive(Fire, true); }

RT_REGISTER_COMPONENT(OnCollisionActiveObject)

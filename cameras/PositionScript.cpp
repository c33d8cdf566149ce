/*
 * Copies the body's x in every update and overwrites y and z with 5 and 255; while no body is set,
 * it looks for one by name instead.
 */
#include "cameras/PositionScript.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void PositionScript::describe(rt::ClassBuilder<PositionScript>& c) { c.field("Body", &PositionScript::Body); }

void PositionScript::start() {
    if (Body) NewPos = Body->transform().position().x;
}

void PositionScript::update() {
    if (!Body) {
        Body = world().find("body");  // placed from the next frame on
        return;
    }
    NewPos = Body->transform().position().x;
    transform().setPosition({NewPos, 5.0f, 255.0f});
}

RT_REGISTER_COMPONENT(PositionScript)

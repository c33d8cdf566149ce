/*
 * Each update checks the child count; a container that starts empty is destroyed too.
 */
#include "props/DestroyParent.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void DestroyParent::describe(rt::ClassBuilder<DestroyParent>&) {}

void DestroyParent::update() {
    if (transform().childCount() == 0) world().destroy(object());
}

RT_REGISTER_COMPONENT(DestroyParent)

/*
 * Logs the name of whatever hits the car and, when props::touchedByPlayer accepts the collision,
 * swaps the car for its wreckage.
 */
#include "props/OnCollisionDestroyCar.h"

#include "platform/assets/Template.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "props/PropContact.h"

void OnCollisionDestroyCar::describe(rt::ClassBuilder<OnCollisionDestroyCar>& c) {
    c.field("InstanstiatingPoint", &OnCollisionDestroyCar::InstanstiatingPoint);
}

void OnCollisionDestroyCar::onCollisionEnter(const rt::Collision& collision) {
    if (!collision.object) return;
    rt::Log::info("tag Of OBJ" + collision.object->name());
    if (props::touchedByPlayer(collision)) swapForWreckage();
}

void OnCollisionDestroyCar::swapForWreckage() {
    // The car is deactivated, not destroyed; its transform is still read just below.
    object().setActive(false);
    const rt::Vec3 position = transform().position();
    const rt::Quat rotation = transform().rotation();
    for (const auto& piece : InstanstiatingPoint) {
        // Each piece gets the car's own position and rotation, and empty entries are skipped.
        if (piece) world().instantiate(*piece, position, rotation);
    }
}

RT_REGISTER_COMPONENT(OnCollisionDestroyCar)

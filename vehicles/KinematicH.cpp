#include "vehicles/KinematicH.h"

#include "platform/core/Registration.h"

// In turn: Stan_2 aims at Stan_1 as Stan_1's turn left it (it may be Stan_1's child).
void KinematicH::lateUpdate() {
    if (!Stan_1 || !Stan_2) return;
    rt::Transform& first = Stan_1->transform();
    rt::Transform& second = Stan_2->transform();
    first.lookAt(second.position(), first.up());
    second.lookAt(first.position(), second.up());
}

void KinematicH::describe(rt::ClassBuilder<KinematicH>& c) {
    c.field("Stan_1", &KinematicH::Stan_1).field("Stan_2", &KinematicH::Stan_2);
}

RT_REGISTER_COMPONENT(KinematicH)

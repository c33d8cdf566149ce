/*
 * A trigger entry calls burstAt() once per tyre, which instantiates the shared template at that
 * tyre's position and rotation of the moment.
 */
#include "props/OntriggerParticals.h"

#include "platform/assets/Template.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

void OntriggerParticals::describe(rt::ClassBuilder<OntriggerParticals>& c) {
    c.field("ParticalsForTrigger", &OntriggerParticals::ParticalsForTrigger)
        .field("Tyre01", &OntriggerParticals::Tyre01)
        .field("Tyre02", &OntriggerParticals::Tyre02);
}

void OntriggerParticals::onTriggerEnter(rt::Collider&) {
    burstAt(Tyre01);
    burstAt(Tyre02);
}

void OntriggerParticals::burstAt(const rt::Ref<rt::SceneObject>& tyre) {
    // Checked for each tyre, so one left unset does not stop the burst at the other.
    if (!ParticalsForTrigger || !tyre) return;
    world().instantiate(*ParticalsForTrigger, tyre->transform().position(), tyre->transform().rotation());
}

RT_REGISTER_COMPONENT(OntriggerParticals)

/*
 * Looks up a sound, a template and a spot once on start, then plays and spawns them whenever a
 * collider enters. No earlier entry is remembered, so each new one repeats the effect.
 */
#include "level/onTriggerClappingPlay.h"

#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

void onTriggerClappingPlay::describe(rt::ClassBuilder<onTriggerClappingPlay>& c) {
    c.field("clappingSound", &onTriggerClappingPlay::clappingSound)
        .field("Flayers", &onTriggerClappingPlay::Flayers)
        .field("FlayerPos", &onTriggerClappingPlay::FlayerPos);
}

void onTriggerClappingPlay::start() {
    rt::World& w = world();
    Flayers = w.assets().resource<rt::Template>("Fireworks");
    FlayerPos = w.findWithTag("Flayer");
    rt::SceneObject* clapping = w.findWithTag("Clapping");
    clappingSound = clapping ? clapping->getComponent<rt::AudioSource>() : nullptr;
}

void onTriggerClappingPlay::onTriggerEnter(rt::Collider&) {
    if (clappingSound) clappingSound->play();
    // The sound has already started, so a missing template or spot costs only the fireworks.
    if (!Flayers || !FlayerPos) return;
    // The spot gives only the position; the rotation comes from the template.
    world().instantiate(*Flayers, FlayerPos->transform().position(), rt::fromEuler(Flayers->root().eulerAngles));
}

RT_REGISTER_COMPONENT(onTriggerClappingPlay)

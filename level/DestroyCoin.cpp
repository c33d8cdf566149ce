/*
 * Handles a coin's pick-up in two steps: it is hidden and silenced to further contacts at once,
 * then destroyed by a delayed call. The components it switches are looked up on its own object in
 * start(), and each is optional.
 */
#include "level/DestroyCoin.h"

#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kRemoveDelay = 1.5f;  // long enough for the pick-up sound
}

void DestroyCoin::describe(rt::ClassBuilder<DestroyCoin>& c) {
    c.field("particalsforcoin", &DestroyCoin::particalsforcoin)
        .field("CoinAudio", &DestroyCoin::CoinAudio)
        .field("PlayAudio", &DestroyCoin::PlayAudio)
        .field("Rend", &DestroyCoin::Rend)
        .field("SC", &DestroyCoin::SC);
    c.method("RemoveCoin", &DestroyCoin::RemoveCoin);
}

void DestroyCoin::start() {
    PlayAudio = object().getComponent<rt::AudioSource>();
    Rend = object().getComponent<rt::Renderer>();
    SC = object().getComponent<rt::SphereCollider>();
}

void DestroyCoin::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag("CoinCollecter")) return;
    if (particalsforcoin) world().instantiate(*particalsforcoin, transform().position(), rt::identityRotation());
    if (PlayAudio) PlayAudio->playOneShot(CoinAudio, 1.0f);
    // Only the drawing stops here. The object must live on, because its audio source is still
    // playing the sound.
    if (Rend) Rend->setEnabled(false);
    // With the collider off, the coin cannot be collected a second time during the 1.5 s before it
    // is removed.
    if (SC) SC->setEnabled(false);
    invoke(&DestroyCoin::RemoveCoin, kRemoveDelay);
}

void DestroyCoin::RemoveCoin() { world().destroy(object()); }

RT_REGISTER_COMPONENT(DestroyCoin)

/*
 * Looks up the shared source and the click clip once at start, then hooks PlaySound to the
 * neighbouring button; without a source a press is silent.
 */
#include "audio/ButtonSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

void ButtonSound::describe(rt::ClassBuilder<ButtonSound>& c) { c.method("PlaySound", &ButtonSound::PlaySound); }

rt::Button* ButtonSound::button() const { return object().getComponent<rt::Button>(); }

void ButtonSound::start() {
    PlayButtonSoundObjetc = world().findWithTag("ButtonSoundObject");
    Source = PlayButtonSoundObjetc ? PlayButtonSoundObjetc->getComponent<rt::AudioSource>() : nullptr;
    Sound = world().assets().resource<rt::AudioClip>("SoundFolder/Click");
    if (Source) {
        Source->clip = Sound;
        Source->playOnAwake = false;
    }
    if (rt::Button* pressed = button()) {
        // The listener may outlive this component, so it holds a Ref and tests it instead of
        // capturing a bare `this`.
        pressed->addListener([self = rt::Ref<ButtonSound>(this)] {
            if (self) self->PlaySound();
        });
    }
}

void ButtonSound::PlaySound() {
    if (Source) Source->playOneShot(Sound);
}

RT_REGISTER_COMPONENT(ButtonSound)

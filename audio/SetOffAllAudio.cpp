/*
 * Restores normal time speed and drops any earlier mute at start, then maps the flag to listener
 * volume.
 */
#include "audio/SetOffAllAudio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

void SetOffAllAudio::start() {
    world().time().timeScale = 1.0f;
    AudioBool = false;
}

void SetOffAllAudio::update() { world().audio().listenerVolume = AudioBool ? 0.0f : 1.0f; }

RT_REGISTER_COMPONENT(SetOffAllAudio)

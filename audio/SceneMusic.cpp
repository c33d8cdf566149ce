/*
 * Plays its own object's source only when the shared manager, or its source, is absent or silent;
 * without a source it does nothing.
 */
#include "audio/SceneMusic.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

void SceneMusic::start() {
    const SoundManager* manager = SoundManager::Instance.get();
    if (manager && manager->audio_source && manager->audio_source->isPlaying()) return;
    if (auto* source = object().getComponent<rt::AudioSource>()) source->play();
}

RT_REGISTER_COMPONENT(SceneMusic)

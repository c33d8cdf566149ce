#include "audio/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

void SoundManager::describe(rt::ClassBuilder<SoundManager>& c) {
    c.field("first_gameplay_sound", &SoundManager::first_gameplay_sound)
        .field("second_gameplay_sound", &SoundManager::second_gameplay_sound)
        .field("clapping", &SoundManager::clapping)
        .field("button_sound_clip", &SoundManager::button_sound_clip);
    c.method("StartGamePlaySound", &SoundManager::StartGamePlaySound)
        .method("StartSecondGamePlaySound", &SoundManager::StartSecondGamePlaySound)
        .method("StartclappingSound", &SoundManager::StartclappingSound)
        .method("StopGamePlaySound", &SoundManager::StopGamePlaySound)
        .method("ButtonSound", &SoundManager::ButtonSound);
    c.crossScene("Instance", &SoundManager::Instance);
}

void SoundManager::awake() { audio_source = object().getComponent<rt::AudioSource>(); }

void SoundManager::start() {
    // A scene holding a manager may be visited again while the first one still plays: the
    // newcomer leaves, so that one source carries the music and stopping it silences the game.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    object().keepAcrossLoads();
}

void SoundManager::StartGamePlaySound() { playOnInstance(first_gameplay_sound); }
void SoundManager::StartSecondGamePlaySound() { playOnInstance(second_gameplay_sound); }
void SoundManager::StartclappingSound() { playOnInstance(clapping); }

void SoundManager::playOnInstance(const std::shared_ptr<rt::AudioClip>& clip) {
    rt::AudioSource* source = Instance ? Instance->audio_source.get() : nullptr;
    if (!source) return;
    source->clip = clip;
    source->play();
}

void SoundManager::StopGamePlaySound() {
    if (rt::AudioSource* source = Instance ? Instance->audio_source.get() : nullptr) source->stop();
}

// A one-shot, so that quick clicks overlap each other and the music instead of cutting them off.
void SoundManager::ButtonSound() {
    if (audio_source) audio_source->playOneShot(button_sound_clip);
}

RT_REGISTER_COMPONENT(SoundManager)

#pragma once
// The music and click player every menu reaches through `Instance`: it plays one of two music
// tracks or the applause on its audio source, stops the music, and plays the menu click over it.
// It survives scene loads.
#include <memory>

#include "platform/core/Component.h"

namespace rt {
class AudioSource;
class AudioClip;
}  // namespace rt

class SoundManager : public rt::Component {
public:
    static inline rt::Ref<SoundManager> Instance;  // the manager in use; a weak reference

    rt::Ref<rt::AudioSource> audio_source;
    std::shared_ptr<rt::AudioClip> first_gameplay_sound;
    std::shared_ptr<rt::AudioClip> second_gameplay_sound;
    std::shared_ptr<rt::AudioClip> clapping;
    std::shared_ptr<rt::AudioClip> button_sound_clip;

    void awake() override;
    void start() override;

    void StartGamePlaySound();
    void StartSecondGamePlaySound();
    void StartclappingSound();
    void StopGamePlaySound();
    void ButtonSound();

    static void describe(rt::ClassBuilder<SoundManager>& c);

private:
    // Restarts the instance's source from the beginning with `clip`.
    static void playOnInstance(const std::shared_ptr<rt::AudioClip>& clip);
};

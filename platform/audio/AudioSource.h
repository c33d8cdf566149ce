#pragma once
// A sound source on a scene object: a clip, volume, pitch, loop, play-on-wake and a roll-off by
// distance from the listener between two distances (Rolloff.h), linear or by the inverse-distance
// law. `spatialBlend` says how much the distance counts: 0 (the default) plays the sound the same
// everywhere, 1 fully by distance, and values between mix the two.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace rt {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool linearRolloff = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spatialBlend = 0.0f;

    void awake() override;
    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    // Playing from play() until stop() or, unless it loops, the end of its clip (real time).
    bool isPlaying() const;
    // The gain an output plays `eventVolume` of this source at, now: 0 when muted.
    float heardGain(float eventVolume) const;

    static void describe(ClassBuilder<AudioSource>& c);

private:
    void send(AudioEvent::Kind kind, const AudioClip* what, float eventVolume);
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0.0;
};

}  // namespace rt

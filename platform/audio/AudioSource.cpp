/*
 * Keeps the play state of one sound source and reports each change as an event to the world's
 * AudioSystem. No sound is made here: whether the source is playing is worked out from the clock
 * and the clip's length, not asked of an output. The gain sent with an event comes from heardGain,
 * which an output can call again later as things move.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Rolloff.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace rt {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("linearRolloff", &AudioSource::linearRolloff)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("spatialBlend", &AudioSource::spatialBlend);
    c.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
}

void AudioSource::awake() {
    if (playOnAwake && enabled() && clip) play();
}

// The two empty fields are the object and clip names, which AudioSystem::record fills in only when
// it keeps a journal.
void AudioSource::send(AudioEvent::Kind kind, const AudioClip* what, float eventVolume) {
    world().audio().record(*this, {kind, {}, {}, eventVolume, pitch, heardGain(eventVolume)}, what);
}

void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    startedAt_ = world().time().unscaledTime;
    send(AudioEvent::Kind::Play, clip.get(), volume);
}

// Leaves the play state alone, so isPlaying() does not count one-shots and stop() does not change
// that.
void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    send(AudioEvent::Kind::OneShot, oneShot.get(), volume * volumeScale);
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    send(AudioEvent::Kind::Stop, clip.get(), volume);
}

void AudioSource::pause() {
    if (!playing_) return;
    paused_ = true;
    send(AudioEvent::Kind::Pause, clip.get(), volume);
}

// Only pause() sets the flag, and play() and stop() clear it, so a source stopped while paused
// stays stopped.
void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    send(AudioEvent::Kind::UnPause, clip.get(), volume);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (loop) return true;
    if (!clip) return false;
    // Pitch shortens or stretches the clip: at pitch 2 a 3 second clip is over after 1.5 seconds.
    const double elapsed = (world().time().unscaledTime - startedAt_) * pitch;
    return elapsed < clip->length();
}

float AudioSource::heardGain(float eventVolume) const {
    if (mute) return 0.0f;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend == 0.0f) return eventVolume;  // a 2D sound: no need to look for the listener
    const auto listener = world().audio().listenerPosition();
    if (!listener) return eventVolume;
    const float distance = glm::length(transform().position() - *listener);
    // With the inverse law, minDistance 1 and distance 5 the roll-off is 0.2; a blend of 0.5 makes
    // that 0.6, so a volume of 0.8 is heard at 0.48.
    return eventVolume * lerp(1.0f, rolloffGain(distance, minDistance, maxDistance, linearRolloff), blend);
}

RT_REGISTER_COMPONENT(AudioSource)

}  // namespace rt

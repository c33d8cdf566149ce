#pragma once
// Sound output. The headless build plays nothing and records what would have played, so tests
// can check it; the window build adds a real backend behind the same calls.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rt {

class World;
class AudioSource;
class AudioClip;

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, UnPause };
    Kind kind;
    std::string object;  // the source's object name, in the journal
    std::string clip;    // clip path, empty when none, in the journal
    float volume;
    float pitch;
    float gain;  // what the output plays at: the volume after mute and distance (AudioSource::heardGain)
};

// Receives what the sources do; the window build's real output implements it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void event(const AudioSource& source, const AudioEvent& event, const AudioClip* clip) = 0;
};

class AudioSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}

    // The listener: a global volume (0 mutes everything) and pause.
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    // The app is paused under a full-screen ad (set by the world each frame): every sound is held
    // and goes on where it was, whatever the game set the listener to meanwhile.
    bool suspended = false;
    bool paused() const { return listenerPaused || suspended; }
    // Where sounds are heard from: the main camera's object; none without a main camera, and then
    // every sound is heard at its own volume.
    std::optional<Vec3> listenerPosition() const;

    // Passes what a source did to the output; the journal, when kept, takes it with its names.
    void record(const AudioSource& source, AudioEvent event, const AudioClip* clip);
    // The journal of every event since the last clear, for tests: off unless asked for, since it
    // grows with play and its names cost an allocation a sound.
    void keepJournal(bool keep) { keepJournal_ = keep; }
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    void setOutput(AudioOutput* output) { output_ = output; }
    World& world() const { return world_; }

private:
    World& world_;
    std::vector<AudioEvent> events_;
    AudioOutput* output_ = nullptr;
    bool keepJournal_ = false;
};

}  // namespace rt

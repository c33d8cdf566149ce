#pragma once
// Sound output. The headless build plays nothing and records what would have played, so tests
// can check it; the window build adds a real backend behind the same calls.
#include <string>
#include <vector>

namespace rt {

class World;
class AudioSource;
class AudioClip;

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, UnPause };
    Kind kind;
    std::string object;  // the source's object name
    std::string clip;    // clip path, empty when none
    float volume;
    float pitch;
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

    void record(const AudioSource& source, AudioEvent event, const AudioClip* clip);
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    void setOutput(AudioOutput* output) { output_ = output; }
    World& world() const { return world_; }

private:
    World& world_;
    std::vector<AudioEvent> events_;
    AudioOutput* output_ = nullptr;
};

} // namespace rt

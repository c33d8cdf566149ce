#pragma once
// Real sound for the window build: plays what the audio sources do on an OpenAL device. Each
// source gets its own AL source; one-shots share a small pool. Clips are decoded once per path.
// Sources play at the listener, unpanned; distance only sets their gain, which AudioSource
// computes (heardGain), so this output and the recording backend play every sound equally loud
// and a spatial blend between 0 and 1 works, which OpenAL's distance models cannot express.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAlDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace rt::openal {

class OpenAlOutput : public AudioOutput, public WorldSystem {
public:
    // On the default device; null, with one log line, when none opens (the game then plays silently).
    static std::unique_ptr<OpenAlOutput> open(World& world);
    // Becomes the world's audio output and joins its frame until destroyed.
    OpenAlOutput(World& world, std::unique_ptr<OpenAlDevice> device);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void event(const AudioSource& source, const AudioEvent& event, const AudioClip* clip) override;
    // Applies what changed since play: source pitch, gain (volume, mute, distance) and loop, the
    // listener's volume and pause; stops the sources whose component is gone. A one-shot keeps the
    // gain it started with.
    void update();
    void render() override { update(); }
    OpenAlDevice& device() { return *device_; }

private:
    struct Channel {
        unsigned id = 0;
        bool heldByListener = false;  // paused by the listener's pause, resumes with it
    };
    struct Voice {
        const AudioSource* source;
        LifeToken life;
        Channel channel;
    };

    Voice* findVoice(const AudioSource& source);
    Channel& voiceFor(const AudioSource& source);
    Channel& freeOneShot();
    void start(Channel& channel, const AudioClip* clip, bool loop, float gain, float pitch);
    void hold(Channel& channel);
    void release(Channel& channel);
    void setListenerPaused(bool paused);
    unsigned bufferFor(const AudioClip& clip);

    World& world_;
    std::unique_ptr<OpenAlDevice> device_;
    std::unordered_map<std::string, unsigned> buffers_;  // by clip path; 0 for a refused file
    std::vector<Voice> voices_;
    std::vector<Channel> oneShots_;
    size_t nextOneShot_ = 0;
    bool listenerPaused_ = false;
};

}  // namespace rt::openal

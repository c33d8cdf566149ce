/*
 * Plays what the audio sources do through OpenAL. Each AudioSource that plays gets a voice, a
 * channel of its own that lasts as long as the component, while one-shots share a small fixed
 * pool. Events start, stop and pause channels at once; update() then carries over the listener's
 * volume and pause, drops voices of destroyed components and refreshes the rest. A channel's
 * heldByListener flag marks sound that should go on when the listener does, which keeps that pause
 * apart from a source's own. Clips are loaded at first use and kept as buffers by path.
 */
#include "platform/audio/openal/OpenAlOutput.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/WavFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rt::openal {
namespace {

constexpr size_t kOneShotChannels = 8;
constexpr float kLowestPitch = 0.01f;  // AL refuses a pitch of zero or less

ALuint makeSource() {
    ALuint id = 0;
    alGenSources(1, &id);
    // Distance is already counted in AudioSource::heardGain, so AL must not weaken the sound a
    // second time.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);  // at the listener, whatever it does
    return id;
}

ALint stateOf(ALuint id) {
    // Starting from AL_INITIAL makes a failed query read as an idle channel.
    ALint state = AL_INITIAL;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(World& world) {
    std::string error;
    auto device = OpenAlDevice::openDefault(&error);
    if (!device) {
        Log::warning("playing without sound: " + error);
        return nullptr;
    }
    Log::info("sound plays on \"" + device->name() + "\"");
    return std::make_unique<OpenAlOutput>(world, std::move(device));
}

OpenAlOutput::OpenAlOutput(World& world, std::unique_ptr<OpenAlDevice> device)
    : world_(world), device_(std::move(device)), oneShots_(kOneShotChannels) {
    // Needs the current context that the opened device brought. The output is set last, so no
    // event arrives before the channels exist.
    for (Channel& channel : oneShots_) channel.id = makeSource();
    world_.addSystem(*this);
    world_.audio().setOutput(this);
}

OpenAlOutput::~OpenAlOutput() {
    // Detaches first, so no event reaches an output being torn down. Sources go before buffers
    // because AL refuses to delete a buffer still attached to a source. The device member outlives
    // this body, so its context is still there for these calls.
    world_.audio().setOutput(nullptr);
    world_.removeSystem(*this);
    for (const Voice& voice : voices_) alDeleteSources(1, &voice.channel.id);
    for (const Channel& channel : oneShots_) alDeleteSources(1, &channel.id);
    for (const auto& [path, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void OpenAlOutput::event(const AudioSource& source, const AudioEvent& event, const AudioClip* clip) {
    using Kind = AudioEvent::Kind;
    // A source has one voice, so playing it again restarts the sound, while one-shots can overlap.
    if (event.kind == Kind::Play) return start(voiceFor(source), clip, source.loop, event.gain, event.pitch);
    if (event.kind == Kind::OneShot) return start(freeOneShot(), clip, false, event.gain, event.pitch);
    Voice* voice = findVoice(source);
    if (!voice) return;
    Channel& channel = voice->channel;
    if (event.kind == Kind::UnPause) {
        channel.heldByListener = true;  // resumes now, or with the listener
        if (!listenerPaused_) release(channel);
        return;
    }
    // A source stopped or paused by the game while the listener is paused must not start again
    // when the listener resumes.
    channel.heldByListener = false;
    if (event.kind == Kind::Stop) alSourceStop(channel.id);
    if (event.kind == Kind::Pause) alSourcePause(channel.id);
}

void OpenAlOutput::update() {
    const AudioSystem& listener = world_.audio();
    alListenerf(AL_GAIN, std::max(listener.listenerVolume, 0.0f));
    setListenerPaused(listener.paused());
    // Has to run before the loop below, which reads through voice.source: that pointer is no
    // longer valid once the component is gone.
    std::erase_if(voices_, [](const Voice& voice) {
        if (voice.life->alive) return false;
        alDeleteSources(1, &voice.channel.id);  // deleting a playing source stops it
        return true;
    });
    for (const Voice& voice : voices_) {
        const AudioSource& source = *voice.source;
        // Follows movement, muting and volume changes during play. One-shots are not refreshed and
        // keep the gain they started with.
        alSourcef(voice.channel.id, AL_GAIN, source.heardGain(source.volume));
        alSourcef(voice.channel.id, AL_PITCH, std::max(source.pitch, kLowestPitch));
        alSourcei(voice.channel.id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    }
}

OpenAlOutput::Voice* OpenAlOutput::findVoice(const AudioSource& source) {
    for (Voice& voice : voices_) {
        // A new component may reuse a destroyed one's address before update() drops the old voice.
        if (voice.source == &source && voice.life == source.lifetime()) return &voice;
    }
    return nullptr;
}

OpenAlOutput::Channel& OpenAlOutput::voiceFor(const AudioSource& source) {
    if (Voice* voice = findVoice(source)) return voice->channel;
    voices_.push_back({&source, source.lifetime(), {makeSource(), false}});
    return voices_.back().channel;
}

// The first idle one-shot channel, or, when all are busy, the one started longest ago.
OpenAlOutput::Channel& OpenAlOutput::freeOneShot() {
    // Used as it stands when the loop finds no idle channel. The search starts just after the last
    // one taken: from 6, with 6 and 7 busy and 0 idle, it takes 0 and the next search starts at 1.
    size_t chosen = nextOneShot_;
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        const size_t at = (nextOneShot_ + i) % oneShots_.size();
        const ALint state = stateOf(oneShots_[at].id);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = at;
            break;
        }
    }
    nextOneShot_ = (chosen + 1) % oneShots_.size();
    return oneShots_[chosen];
}

void OpenAlOutput::start(Channel& channel, const AudioClip* clip, bool loop, float gain, float pitch) {
    // AL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(channel.id);
    channel.heldByListener = false;
    const ALuint buffer = clip ? bufferFor(*clip) : 0;
    alSourcei(channel.id, AL_BUFFER, static_cast<ALint>(buffer));
    // Buffer 0 has just detached the old sound, so a missing or unreadable clip leaves the channel
    // silent.
    if (!buffer) return;
    alSourcei(channel.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(channel.id, AL_GAIN, gain);
    alSourcef(channel.id, AL_PITCH, std::max(pitch, kLowestPitch));
    alSourcePlay(channel.id);
    // A sound started under a paused listener is held at once and goes on when the listener
    // resumes.
    if (listenerPaused_) hold(channel);
}

void OpenAlOutput::hold(Channel& channel) {
    // Only a playing channel is marked, so one that the game paused or that has finished is not
    // started by release().
    if (stateOf(channel.id) != AL_PLAYING) return;
    alSourcePause(channel.id);
    channel.heldByListener = true;
}

void OpenAlOutput::release(Channel& channel) {
    if (!channel.heldByListener) return;
    channel.heldByListener = false;
    alSourcePlay(channel.id);
}

void OpenAlOutput::setListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    // Set before the channels are visited, because the lambda reads it to choose between hold and
    // release.
    listenerPaused_ = paused;
    auto apply = [this](Channel& channel) { listenerPaused_ ? hold(channel) : release(channel); };
    for (Voice& voice : voices_) apply(voice.channel);
    for (Channel& channel : oneShots_) apply(channel);
}

unsigned OpenAlOutput::bufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.path()); it != buffers_.end()) return it->second;
    std::string error;
    const auto sound = readWav(clip.file(), &error);
    ALuint buffer = 0;
    if (sound) {
        alGenBuffers(1, &buffer);
        const ALenum format = sound->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // AL takes its own copy of the samples, so `sound` may go at the end of this call. The
        // size is in bytes: 44100 samples are 88200.
        alBufferData(buffer, format, sound->samples.data(),
                     static_cast<ALsizei>(sound->samples.size() * sizeof(int16_t)), sound->sampleRate);
    } else {
        Log::warning("cannot play sound \"" + clip.path() + "\": " + error);
    }
    // A failed load is stored as 0, so later plays find it and stay silent without reading the
    // file again.
    buffers_[clip.path()] = buffer;  // a refused file is reported once
    return buffer;
}

}  // namespace rt::openal

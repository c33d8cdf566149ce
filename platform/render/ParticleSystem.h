#pragma once
// A particle emitter, simulated by count only (the window build gives particles their looks).
// Each particle lives `startLifetime` seconds of game time. While playing, the system emits
// `emissionRate` particles a second; a system that does not loop stops emitting after
// `duration` and stops playing once its last particle has died.
#include <vector>

#include "platform/core/Component.h"

namespace rt {

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    int maxParticles = 1000;
    float emissionRate = 10.0f;

    void awake() override;
    void update() override;

    // Starts from the beginning of `duration`; does nothing while already playing.
    void play();
    // Stops emitting; the living particles run out their lifetime.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Adds particles at once, as many as fit under maxParticles.
    void emit(int count);
    int particleCount() const { return static_cast<int>(lifeLeft_.size()); }

    static void describe(ClassBuilder<ParticleSystem>& c);

private:
    void age(float seconds);
    void emitOverTime(float seconds);

    std::vector<float> lifeLeft_;  // seconds, one per living particle
    double elapsed_ = 0.0;         // since play()
    double emissionDebt_ = 0.0;    // the fraction of a particle owed to the next frame
    bool playing_ = false;
};

} // namespace rt

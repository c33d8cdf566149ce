#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace rt {

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    c.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionRate", &ParticleSystem::emissionRate);
    c.method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop).method("Emit", &ParticleSystem::emit);
}

void ParticleSystem::awake() {
    if (playOnAwake && enabled()) play();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0.0;
    emissionDebt_ = 0.0;
}

void ParticleSystem::emit(int count) {
    const int room = std::max(0, maxParticles - particleCount());
    lifeLeft_.insert(lifeLeft_.end(), static_cast<size_t>(std::clamp(count, 0, room)), startLifetime);
}

void ParticleSystem::update() {
    const float seconds = world().time().deltaTime;
    age(seconds);
    if (!playing_) return;
    emitOverTime(seconds);
    if (!looping && elapsed_ >= duration && lifeLeft_.empty()) playing_ = false;
}

void ParticleSystem::age(float seconds) {
    for (float& left : lifeLeft_) left -= seconds;
    std::erase_if(lifeLeft_, [](float left) { return left <= 0.0f; });
}

void ParticleSystem::emitOverTime(float seconds) {
    // Only the part of this frame that falls inside `duration` emits, unless the system loops.
    const double emitting = looping ? seconds : std::clamp(duration - elapsed_, 0.0, double{seconds});
    elapsed_ += seconds;
    emissionDebt_ += emissionRate * emitting;
    const double whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    // Capped before the cast: a huge rate must not overflow the int.
    emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
}

RT_REGISTER_COMPONENT(ParticleSystem)

} // namespace rt

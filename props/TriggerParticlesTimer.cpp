#include "props/TriggerParticlesTimer.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "props/ParticleRestart.h"

void TriggerParticlesTimer::describe(rt::ClassBuilder<TriggerParticlesTimer>& c) {
    c.field("delay", &TriggerParticlesTimer::delay).field("interval", &TriggerParticlesTimer::interval);
}

void TriggerParticlesTimer::start() { t = delay; }

void TriggerParticlesTimer::update() {
    const float dt = world().time().deltaTime;
    t -= dt;
    // At time scale 0 a timer at or below 0 (an interval of 0) would otherwise fire every frame.
    if (dt <= 0.0f || t > 0.0f) return;
    restartParticlesAndSound(object());
    t = interval;
}

RT_REGISTER_COMPONENT(TriggerParticlesTimer)

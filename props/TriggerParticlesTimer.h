#pragma once
// Restarts its object's particles (and sound) `delay` seconds after start and then every
// `interval` seconds. Only frames in which game time passes count: with an interval of 0 it
// restarts every such frame, and never while the game is paused.
#include "platform/core/Component.h"

class TriggerParticlesTimer : public rt::Component {
public:
    float delay = 0.0f;
    float interval = 0.0f;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<TriggerParticlesTimer>& c);

private:
    float t = 0.0f;
};

#pragma once
// Remembers the physics step length the level started with, so that DoOne can restore normal
// speed after slow motion.
#include "platform/core/Component.h"

class TimeManagerScript : public rt::Component {
public:
    float FixedTimeBefore = 0.0f;

    void start() override;
    void DoOne();
    // Bound by scenes; slow motion itself is started by the finish.
    void DoSlowMotiong() {}

    static void describe(rt::ClassBuilder<TimeManagerScript>& c);
};

#pragma once
// Swings its object about its z axis between +`angle` and -`angle` around the rotation it starts
// with, starting at the -`angle` end; one swing there and back takes 2π / `speed` seconds.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class Pendulum : public rt::Component {
public:
    float angle = 90.0f;
    float speed = 1.5f;

    void start() override;
    void fixedUpdate() override;
    void resetTimer();

    static void describe(rt::ClassBuilder<Pendulum>& c);

private:
    rt::Quat qStart = rt::identityRotation();
    rt::Quat qEnd = rt::identityRotation();
    float startTime = 0.0f;
};

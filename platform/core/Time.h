#pragma once
// The clocks. Frame time is the real frame time times the time scale, at most maximumDeltaTime;
// inside a fixed step or a contact handler `deltaTime` is the physics step length and `time` the
// fixed-step clock.
#include <cstdint>

namespace rt {

struct Time {
    float deltaTime = 0.0f;          // scaled time of this frame (or the step inside fixed steps)
    float unscaledDeltaTime = 0.0f;  // real time of this frame
    double time = 0.0;               // game time (scaled), seconds since start
    double unscaledTime = 0.0;       // real time since start
    double fixedTime = 0.0;          // game time of the last fixed step
    float fixedDeltaTime = 0.02f;    // physics step length
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame never runs more fixed steps than this
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace rt

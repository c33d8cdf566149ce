#pragma once
// The F3 overlay: frame time, the time the fixed steps took (the scripts' fixed updates, the
// physics step and its contact callbacks) and the draw calls of the last frame, averaged over
// half a second so they can be read, in the top-left corner over everything else.
//
// It times the fixed steps from the world systems' hooks: from its input step, which comes just
// before the fixed steps, to its last contact dispatch, which ends the last of them. So it must
// be added after the world's physics and after any system whose input step does other work
// (UiPointerInput's clicks); make it last.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"

namespace rt {
class World;
}

namespace rt::gl {

class UiPainter;

class DebugOverlay : public WorldSystem {
public:
    explicit DebugOverlay(World& world);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible = false;
    void toggle() { visible = !visible; }

    void sampleInput() override;
    void dispatchContacts() override;

    // The averages over the last half second (the first frames: over what there is).
    float frameMilliseconds() const { return shown_.frameSeconds * 1000.0f; }
    float physicsMilliseconds() const { return shown_.physicsSeconds * 1000.0f; }
    float stepsPerFrame() const { return shown_.steps; }
    std::vector<std::string> lines(int drawCalls) const;
    void paint(UiPainter& painter, Vec2 screen, int drawCalls) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Averages {
        float frameSeconds = 0, physicsSeconds = 0, steps = 0;
    };
    void endFrame();

    World& world_;
    Clock::time_point fixedStepsStart_;
    float physicsSeconds_ = 0;  // this frame's
    int steps_ = 0;
    bool started_ = false;
    Averages sums_;
    int framesSummed_ = 0;
    Averages shown_;
};

}  // namespace rt::gl

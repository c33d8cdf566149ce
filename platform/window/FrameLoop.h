#pragma once
// The window build's frame loop: window events, then one world frame of the real time that
// passed (SDL's performance counter), then the swap. While the window is hidden or minimised,
// or the app is sent to the background, the game pauses as a phone app does: no frames, the
// saved game flushed, and the time away is not fed to the next frame. Closing the window quits.
// F11 toggles fullscreen; F3 calls `onDebugKey` (the debug overlay). The world's screen size
// follows the drawable size.
#include <functional>
#include <vector>

#include "platform/window/GameWindow.h"

union SDL_Event;

namespace rt {

class World;

class FrameLoop {
public:
    using Clock = std::function<double()>;  // seconds, from any start

    // An empty clock reads SDL's performance counter.
    FrameLoop(GameWindow& window, World& world, Clock clock = {});

    // Called with the drawable size before the first frame and whenever it changes.
    std::function<void(PixelSize)> onResize;
    // Runs just before each frame (the automation script's next line).
    std::function<void()> beforeFrame;
    // Runs the world's frame instead of one of the real time that passed (a replay being watched
    // runs at its own frame time).
    std::function<void()> stepWorld;
    // Runs when F3 goes down.
    std::function<void()> onDebugKey;
    // Sees every event before the loop acts on it (the input system).
    void addEventListener(std::function<void(const SDL_Event&)> listener) { listeners_.push_back(std::move(listener)); }

    // Until the world asks to quit.
    void run();
    // Handles the waiting events (while paused, waits a little for one), then runs one frame
    // unless paused; false once the world asks to quit.
    bool step();
    bool paused() const { return hidden_ || minimised_ || inBackground_; }

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void pausedChanged();
    void followDrawableSize();
    void runFrame();

    GameWindow& window_;
    World& world_;
    Clock clock_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool hidden_ = false;
    bool minimised_ = false;
    bool inBackground_ = false;
    bool wasPaused_ = false;
    double lastFrameTime_ = 0;
    PixelSize drawableSize_;
};

}  // namespace rt

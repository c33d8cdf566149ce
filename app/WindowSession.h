#pragma once
// The game played in a window: the renderer, the sound, the pointer that turns touches into
// clicks, the F3 overlay, the devices and the frame loop that drives them all. The desktop runs
// the loop until the game quits; the browser steps it once per animation frame.
#include <functional>
#include <memory>

#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiPointerInput.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/SdlInput.h"

namespace rt {
class World;
class GameWindow;
namespace openal {
class OpenAlOutput;
}
}  // namespace rt

namespace automation {

// What a run in the window does besides drawing and taking the devices' input: the script's
// next command, the ghosts, when to stop.
struct WindowRun {
    std::function<void()> beforeFrame;
    std::function<void()> stepWorld;  // empty: a frame of the real time that passed
    bool player = false;              // a player is at the controls (not a script or a replay)
    // Once the loop has ended, while the last frame is still at hand (the screenshot); false
    // fails the run.
    std::function<bool()> whenDone;
};

class WindowSession {
public:
    // Throws std::runtime_error when the renderer cannot start on this driver.
    WindowSession(rt::World& world, rt::GameWindow& window, const WindowRun& run);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    rt::FrameLoop& loop() { return loop_; }
    rt::gl::GlRenderer& renderer() { return renderer_; }

private:
    rt::World& world_;
    bool devicesAreInput_;
    rt::gl::GlRenderer renderer_;
    std::unique_ptr<rt::openal::OpenAlOutput> sound_;  // null: plays silently
    rt::UiPointerInput pointer_;
    rt::gl::DebugOverlay overlay_;  // after the pointer: it times the fixed steps alone
    rt::FrameLoop loop_;
    rt::SdlInput devices_;
};

}  // namespace automation

#include "app/WindowRunner.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/automation/ScriptDriver.h"
#include "platform/ads/OfflineAds.h"
#include "platform/audio/openal/OpenAlOutput.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiPointerInput.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlAddressOpener.h"
#include "platform/window/SdlInput.h"

namespace automation {
namespace {

// Hands a script to the driver one command per frame; the game quits when the script ends.
class ScriptFeed {
public:
    ScriptFeed(std::istream& in, ScriptDriver& driver, rt::World& world) : in_(in), driver_(driver), world_(world) {}

    void runNextCommand() {
        for (std::string text; std::getline(in_, text);) {
            const ScriptLine line(text, ++lineNumber_);
            if (line.empty()) continue;
            driver_.runLine(line);
            return;
        }
        world_.quit();
    }

private:
    std::istream& in_;
    ScriptDriver& driver_;
    rt::World& world_;
    int lineNumber_ = 0;
};

int play(rt::World& world, rt::GameWindow& window, const RunOptions& options, std::istream* script) {
    const rt::PixelSize size = window.drawableSize();
    rt::gl::GlRenderer renderer(world, size.width, size.height);
    const auto sound = rt::openal::OpenAlOutput::open(world);  // null: plays silently
    // A player is here to close a shown ad with its button.
    if (auto* offline = dynamic_cast<rt::OfflineAds*>(&world.services().ads())) offline->letPlayerClose();
    // A scripted run only logs the links it presses; a player gets the browser.
    if (!script) world.services().setAddressOpener(std::make_unique<rt::SdlAddressOpener>());
    rt::UiPointerInput pointer(world);
    pointer.minimumTouchSize = rt::minimumTouchPixels(window.pixelsPerInch());
    rt::gl::DebugOverlay overlay(world);  // after the pointer: it times the fixed steps alone
    renderer.showDebugOverlay(&overlay);
    rt::FrameLoop loop(window, world);
    loop.onDebugKey = [&overlay] { overlay.toggle(); };
    rt::SdlInput devices(size.height);
    devices.openDevices();
    world.input().addSource(devices);
    loop.addEventListener([&devices](const SDL_Event& event) { devices.handle(event); });
    loop.onResize = [&renderer, &devices](rt::PixelSize s) {
        renderer.resize(s.width, s.height);
        devices.setHeight(s.height);
    };
    ScriptDriver driver(world, std::cout, std::cerr, options.frameSeconds);
    std::optional<ScriptFeed> feed;
    if (script) {
        feed.emplace(*script, driver, world);
        loop.beforeFrame = [&feed] { feed->runNextCommand(); };
    } else if (options.frames > 0) {
        loop.beforeFrame = [&world, &options] {
            if (world.time().frameCount >= static_cast<uint64_t>(options.frames)) world.quit();
        };
    } else if (options.playSeconds > 0) {
        loop.beforeFrame = [&world, &options] {
            if (world.time().unscaledTime >= options.playSeconds) world.quit();
        };
    }
    loop.run();
    world.input().removeSource(devices);
    if (!writeScreenshot(options)) return 1;
    return driver.errorCount() > 0 ? 2 : 0;
}

}  // namespace

int runInWindow(const RunOptions& options) {
    std::ifstream file;
    if (!options.script.empty() && options.script != "-") {
        file.open(options.script);
        if (!file) {
            rt::Log::error("cannot read the script \"" + options.script + "\"");
            return 1;
        }
    }
    std::istream* script = options.script.empty() ? nullptr : options.script == "-" ? &std::cin : &file;
    const std::unique_ptr<rt::World> world = openWorld(options);
    if (!world) return 1;
    std::string error;
    const std::unique_ptr<rt::GameWindow> window = rt::GameWindow::open({}, &error);
    if (!window) {
        rt::Log::error("cannot open the game's window (" + error +
                       "); with no display, run it headless (stuntgame "
                       "--headless --script FILE, or --frames N --screenshot FILE) or under Xvfb (xvfb-run -a -s "
                       "\"-screen 0 1280x720x24\" stuntgame ...)");
        return 1;
    }
    try {
        return play(*world, *window, options, script);
    } catch (const std::runtime_error& failure) {  // the renderer could not start on this driver
        rt::Log::error(std::string("cannot draw the game: ") + failure.what());
        return 1;
    }
}

}  // namespace automation

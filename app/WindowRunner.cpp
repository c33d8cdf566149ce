/*
 * Runs the game in a window for a script, a player or a watched replay. Both entry points get a
 * world, put what differs into the hooks of a WindowRun and hand it to playInWindow, which opens
 * the window and builds a WindowSession around the two. The session's loop then calls the hooks
 * until the world is asked to quit or the loop ends otherwise. The world, the driver and the
 * script stream are locals of the entry point, because the hooks hold references to them and must
 * not outlive them.
 */
#include "app/WindowRunner.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/WindowSession.h"
#include "app/automation/ScriptDriver.h"
#include "app/replay/Ghosts.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplaySession.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/window/GameWindow.h"

namespace automation {
namespace {

// A watched replay stays on the screen this long after its attempt has ended.
constexpr double kOutcomeSeconds = 2.0;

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
    // All three are borrowed; the feed must be destroyed before them.
    std::istream& in_;
    ScriptDriver& driver_;
    rt::World& world_;
    int lineNumber_ = 0;
};

int play(rt::World& world, rt::GameWindow& window, const WindowRun& run) {
    WindowSession session(world, window, run);
    session.loop().run();
    // Asked while the session is still alive, since its renderer holds the last frame that a
    // screenshot needs.
    return !run.whenDone || run.whenDone() ? 0 : 1;
}

std::unique_ptr<rt::GameWindow> openWindow() {
    std::string error;
    auto window = rt::GameWindow::open({}, &error);
    if (!window) {
        rt::Log::error("cannot open the game's window (" + error +
                       "); with no display, run it headless (stuntgame "
                       "--headless --script FILE, or --frames N --screenshot FILE) or under Xvfb (xvfb-run -a -s "
                       "\"-screen 0 1280x720x24\" stuntgame ...)");
    }
    return window;
}

int playInWindow(rt::World& world, const WindowRun& run) {
    const std::unique_ptr<rt::GameWindow> window = openWindow();
    if (!window) return 1;
    // Covers the session's constructor as well as the loop; the window is declared outside, so it
    // outlives the session that draws in it.
    try {
        return play(world, *window, run);
    } catch (const std::runtime_error& failure) {  // the renderer could not start on this driver
        rt::Log::error(std::string("cannot draw the game: ") + failure.what());
        return 1;
    }
}

}  // namespace

int runInWindow(const RunOptions& options) {
    std::ifstream file;
    // The script is opened before the world is loaded, so a wrong path fails at once.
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
    ScriptDriver driver(*world, std::cout, std::cerr, options.frameSeconds);
    std::optional<ScriptFeed> feed;
    replay::Ghosts ghosts(*world);  // before the renderer: placed, then drawn
    WindowRun run;
    run.player = !script;
    if (script) feed.emplace(*script, driver, *world);
    run.beforeFrame = [&world, &options, &feed] {
        if (feed) return feed->runNextCommand();
        // Frames and seconds may both be set: whichever limit is reached first ends the run, and 0
        // leaves that limit off.
        const bool framesDone = options.frames > 0 && world->time().frameCount >= static_cast<uint64_t>(options.frames);
        const bool secondsDone = options.playSeconds > 0 && world->time().unscaledTime >= options.playSeconds;
        if (framesDone || secondsDone) world->quit();
    };
    run.whenDone = [&options] { return writeScreenshot(options); };
    // A failed run or screenshot returns 1 even if the script had bad lines too; 2 is given only
    // when the rest went well.
    if (const int failed = playInWindow(*world, run)) return failed;
    return driver.errorCount() > 0 ? 2 : 0;
}

int watchReplay(const std::string& file, const std::string& assetsDir) {
    const auto session = replay::openReplay(file, assetsDir);
    if (!session) return 1;
    rt::World& world = session->world();
    std::optional<replay::AttemptResult> result;
    double shownUntil = 0;
    WindowRun run;
    run.stepWorld = [&] {
        // The result is taken once, so the outcome is printed once and the deadline stays put: an
        // attempt seen to end at 30 s closes at 32 s.
        if (!result && (result = session->result())) {
            replay::printOutcome(file, *session, *result, std::cout);
            shownUntil = world.time().unscaledTime + kOutcomeSeconds;
        }
        if (result && world.time().unscaledTime >= shownUntil) world.quit();
        session->step();
    };
    return playInWindow(world, run);
}

}  // namespace automation

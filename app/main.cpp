// The game's executable: `stuntgame [--headless] [--script FILE|-] [--scene NAME] [--frames N]
// [--screenshot FILE] ...`; without --headless it opens a window.
#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/WindowRunner.h"
#include "app/automation/Runner.h"
#include "app/replay/ReplayRunner.h"
#include "platform/core/Log.h"

namespace {

// A number from `min` to `max`; CLI11's own range checks let NaN through.
CLI::Validator finiteIn(double min, double max) {
    std::ostringstream words;
    words << "from " << min << " to " << max;
    const std::string range = words.str();
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < min || value > max) {
                return "\"" + text + "\" is not a number " + range;
            }
            return std::string();
        },
        "NUMBER " + range);
}

// How an option error ends the run: CLI11's own codes (104 to 114) are not the game's, whose
// 2 says that what it was given was refused.
int optionError(CLI::App& app, const CLI::ParseError& error) { return app.exit(error) == 0 ? 0 : 2; }

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stunt driving game"};
    automation::RunOptions options;
    bool headless = false, verbose = false;
    std::string recordFile, replayFile;
    bool poses = false;
    auto* headlessFlag = app.add_flag("--headless", headless, "Run without a window at a fixed frame time");
    auto* script = app.add_option("--script", options.script, "Automation script to run (- for standard input)");
    auto* scene = app.add_option("--scene", options.scene, "Scene to start in (default: the game's first scene)");
    auto* dataDir =
        app.add_option("--data-dir", options.dataDir, "Folder of the saved game (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "Assets folder (default: the built-in one)");
    auto* dt = app.add_option("--dt", options.frameSeconds, "Frame time in seconds (in a window: of script commands)")
                   ->check(finiteIn(1e-4, 1));
    auto* seed = app.add_option("--seed", options.seed, "Seed of the game's random source");
    auto* playSeconds = app.add_option("--play-seconds", options.playSeconds, "With no script: seconds of game to run")
                            ->check(finiteIn(0, 1e9));
    auto* frames = app.add_option("--frames", options.frames, "With no script: frames to run, then exit")
                       ->check(CLI::PositiveNumber)
                       ->excludes(script, playSeconds);
    auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                      "Write the last frame as a PNG when the run ends (headless: "
                                      "drawn off screen)");
    auto* record = app.add_option("--record", recordFile, "Record the scripted run's input into a replay file")
                       ->needs(headlessFlag, script)
                       ->excludes(screenshot);
    app.add_option("--replay", replayFile,
                   "Play a replay file and print its outcome (its header sets the rest); without --headless in a "
                   "window")
        ->excludes(script, scene, dataDir, dt, seed, playSeconds, frames, screenshot, record);
    app.add_flag("--poses", poses, "With --replay --headless: add a digest of the bodies' final poses to the outcome");
    app.add_flag("--verbose", verbose, "Echo every debug log line to standard error, not only errors");
    try {
        app.parse(argc, argv);
        // A run is counted in frames: one that would not fit is refused, not cut short.
        if (std::ceil(options.playSeconds / options.frameSeconds) > INT_MAX) {
            std::ostringstream why;
            why << "more than " << INT_MAX << " frames of " << options.frameSeconds << " s";
            throw CLI::ValidationError("--play-seconds", why.str());
        }
    } catch (const CLI::ParseError& error) {
        return optionError(app, error);
    }

    // The debug log goes to a file in the data folder; a player sees only the errors.
    rt::Log::setEcho(verbose ? rt::Log::Echo::All : rt::Log::Echo::Errors);
    rt::Log::keepJournal(!options.script.empty());  // the driver's "get log" reads it
    if (replayFile.empty()) automation::keepLog(options);

    if (!replayFile.empty()) {
        return headless ? replay::runReplay(replayFile, options.assetsDir, std::cout, poses)
                        : automation::watchReplay(replayFile, options.assetsDir);
    }
    if (!recordFile.empty()) return replay::runRecorded(options, recordFile);
    return headless ? automation::runHeadless(options) : automation::runInWindow(options);
}

// The game's executable: `stuntgame [--headless] [--script FILE|-] [--scene NAME] ...`; without
// --headless it opens a window.
#include <CLI/CLI.hpp>

#include "app/WindowRunner.h"
#include "app/automation/Runner.h"

int main(int argc, char** argv) {
    CLI::App app{"Stunt driving game"};
    automation::RunOptions options;
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window at a fixed frame time");
    app.add_option("--script", options.script, "Automation script to run (- for standard input)");
    app.add_option("--scene", options.scene, "Scene to start in (default: the game's first scene)");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved game (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "Assets folder (default: the built-in one)");
    app.add_option("--dt", options.frameSeconds, "Frame time in seconds (in a window: of script commands)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the game's random source");
    app.add_option("--play-seconds", options.playSeconds, "With no script: seconds of game to run")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    return headless ? automation::runHeadless(options) : automation::runInWindow(options);
}

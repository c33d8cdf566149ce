#pragma once
// The headless game: a world at a fixed frame time, seeded, with the saved game in a data
// folder, started on a scene and driven by an automation script (or left to run).
#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class World;
}

namespace automation {

struct RunOptions {
    std::string script;     // file, "-" for standard input, empty for none
    std::string scene;      // empty: the game's first scene
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // empty: the built-in assets folder
    float frameSeconds = 1.0f / 60.0f;
    uint64_t seed = 1;
    float playSeconds = 0;  // with no script: how long to run
};

// The folder of the saved game these options name.
std::string savedGameDir(const RunOptions& options);
// The world both runners play: seeded, its saved game in savedGameDir(), on the start scene;
// null (with one error line) when that scene is refused.
std::unique_ptr<rt::World> openWorld(const RunOptions& options);

// 0 on success, 1 when the game cannot start, 2 when the script had bad lines.
int runHeadless(const RunOptions& options);

} // namespace automation

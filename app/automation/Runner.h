#pragma once
// The headless game: a world at a fixed frame time, seeded, with the saved game in a data
// folder, started on a scene and driven by an automation script (or left to run).
#include <cstdint>
#include <string>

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

// 0 on success, 1 when the game cannot start, 2 when the script had bad lines.
int runHeadless(const RunOptions& options);

} // namespace automation

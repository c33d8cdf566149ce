#pragma once
// The headless game: a world at a fixed frame time, seeded, with the saved game in a data
// folder, started on a scene and driven by an automation script (or left to run).
#include <cstdint>
#include <fstream>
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
    float playSeconds = 0;   // with no script: how long to run
    int frames = 0;          // with no script: frames to run, in place of playSeconds
    std::string screenshot;  // PNG of the last frame, written when the run ends; empty: none
};

// Opens the script file `path` into `file`; false, with one error line, when it cannot be read
// (a folder included, which would open and read as no lines at all).
bool openScript(const std::string& path, std::ifstream& file);

// The folder of the saved game these options name.
std::string savedGameDir(const RunOptions& options);
// The debug log of a run: this file in that folder, written afresh by every run.
inline constexpr const char* kLogFile = "stuntgame.log";
// Keeps the run's debug log in savedGameDir()/kLogFile (one error line when it cannot).
void keepLog(const RunOptions& options);
// The world both runners play: seeded, its saved game in savedGameDir(), on the start scene;
// null (with one error line) when that scene is refused.
std::unique_ptr<rt::World> openWorld(const RunOptions& options);

// Writes the last drawn frame to `options.screenshot`, when one is asked for; false, with one
// error line, when the file cannot be written.
bool writeScreenshot(const RunOptions& options);

// 0 on success, 1 when the game cannot start or the screenshot cannot be made, 2 when the script
// had bad lines. The screenshot asked for is drawn when the run ends, through the GLES renderer
// on SDL's offscreen driver (no display needed), so it is the game's picture, not a blank one.
int runHeadless(const RunOptions& options);

}  // namespace automation

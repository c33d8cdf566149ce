#pragma once
// The game in a window, with the headless runner's options. A script runs one line per frame,
// between frames, and the game ends when the script does; with no script the game runs until
// the window is closed (or for --frames N frames, or --play-seconds of real time). The
// screenshot asked for is the last frame drawn. A player's run keeps the best run of each level
// and shows it as a ghost (app/replay/Ghosts.h).
#include "app/automation/Runner.h"

namespace automation {

// 0 on success, 1 when the game cannot start (no window, no GLES 3 context, the start scene
// refused) or the screenshot cannot be written, 2 when the script had bad lines.
int runInWindow(const RunOptions& options);

// Plays the replay in `file` in a window at its own frame time, prints its outcome as the
// headless run does, and closes a moment after the attempt has ended. 1 when it cannot be played.
int watchReplay(const std::string& file, const std::string& assetsDir);

}  // namespace automation

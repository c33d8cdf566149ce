#pragma once
// The game in a window, with the headless runner's options. A script runs one line per frame,
// between frames, and the game ends when the script does; with no script the game runs until
// the window is closed (or for --frames N frames, or --play-seconds of real time). The
// screenshot asked for is the last frame drawn.
#include "app/automation/Runner.h"

namespace automation {

// 0 on success, 1 when the game cannot start (no window, no GLES 3 context, the start scene
// refused) or the screenshot cannot be written, 2 when the script had bad lines.
int runInWindow(const RunOptions& options);

}  // namespace automation

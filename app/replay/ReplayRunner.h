#pragma once
// The command line's replay runs (docs/replays.md):
//   stuntgame --headless --scene CarStuntGame --script ride.txt --record ride.replay
//   stuntgame --headless --replay ride.replay
#include <iosfwd>
#include <memory>
#include <string>

#include "app/automation/Runner.h"
#include "app/replay/AttemptOutcome.h"

namespace replay {

// Plays `file` headless and prints its outcome as one JSON line:
//   {"replay":"ride.replay","outcome":"finished","time":41.2,"coins":150,"score":300}
// 0 when it played; 1, with one error line and nothing run, when the file cannot be played.
// With `poses` the line also has the number of rigid bodies and a digest of their final poses
// ("bodies", "poses": PoseDigest.h), to compare two builds bit for bit.
int runReplay(const std::string& file, const std::string& assetsDir, std::ostream& out, bool poses = false);

class ReplaySession;
// The session of `file`, ready to play; nothing, with one error line, when it cannot be played.
std::unique_ptr<ReplaySession> openReplay(const std::string& file, const std::string& assetsDir);
// The outcome line of runReplay.
void printOutcome(const std::string& file, const ReplaySession& session, AttemptResult result, std::ostream& out,
                  bool poses = false);

// A scripted headless run recorded into `file`. Script lines that act on the game other than
// through its input are refused, since a replay could not repeat them; exit codes as
// automation::runHeadless, and 1 as well when the replay cannot be written.
int runRecorded(const automation::RunOptions& options, const std::string& file);

}  // namespace replay

// Replay files: anything but a whole, undamaged replay is refused with one line; an accepted one
// plays.
#include "app/replay/ReplaySession.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"

namespace fuzz {
namespace {

// Ten seconds of a replay at 1/60 s: the reader's work is done by then, the rest is riding.
constexpr int kFrameBudget = 600;

}  // namespace

void replayFile(std::string_view bytes) {
    const std::string file = writeScratch("input.replay", bytes);
    std::string error;
    const auto replay = replay::loadReplay(file, testAssetsDir(), &error);
    if (!replay) return;
    auto session = replay::ReplaySession::open(*replay, testAssetsDir(), &error);
    for (int frame = 0; session && frame < kFrameBudget && !session->result(); ++frame) session->step();
}

}  // namespace fuzz

#pragma once
// How a replayed attempt ended, read from the game's state after each frame: finished (the bike's
// or the car's finish flag, a level index moved on, or a coin-store level's finish line crossed),
// crashed (the bike's crash flag), failed (the car's level lost: health gone or the countdown run
// out; or a coin-store level's time up). The first result seen is the attempt's.
#include <optional>

namespace rt {
class World;
}

namespace replay {

enum class AttemptResult { Finished, Crashed, Failed, Unfinished };

// "finished", "crashed", "failed", "unfinished".
const char* resultName(AttemptResult result);

struct AttemptOutcome {
    AttemptResult result;
    double time;  // game seconds since the start
    int coins;    // the attempt's coins
    int score;    // the stunt score
};

class OutcomeWatch {
public:
    // Remembers the level indices the attempt starts on.
    OutcomeWatch();
    // The result once the attempt in `world` has ended; nothing while it goes on.
    std::optional<AttemptResult> check(const rt::World& world) const;

private:
    int startLevel_, startMonsterLevel_;
};

// The attempt's figures now, with `result`.
AttemptOutcome outcomeNow(AttemptResult result, const rt::World& world);

}  // namespace replay

#pragma once
// How a replayed attempt ended, read from the game's state after each frame: finished (the bike's
// or the car's finish flag, a level index moved on, or a coin-store level's finish line crossed),
// crashed (the bike's crash flag), failed (the car's level lost: health gone or the countdown run
// out; or a coin-store level's time up). The first result seen is the attempt's.
#include <optional>
#include <vector>

#include "platform/core/Ref.h"

class GameplayFinish;
class TimeCounter;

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
    // Remembers the level indices the attempt starts on and the coin-store finish lines and
    // clocks of the scene loaded in `world` (its levels may not be switched on yet).
    explicit OutcomeWatch(const rt::World& world);
    // The result once the attempt has ended; nothing while it goes on.
    std::optional<AttemptResult> check() const;

private:
    int startLevel_, startMonsterLevel_;
    std::vector<rt::Ref<GameplayFinish>> finishLines_;
    std::vector<rt::Ref<TimeCounter>> clocks_;
};

// The attempt's figures now, with `result`.
AttemptOutcome outcomeNow(AttemptResult result, const rt::World& world);

}  // namespace replay

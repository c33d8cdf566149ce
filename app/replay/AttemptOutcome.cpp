/*
 * Tells whether an attempt has ended, by comparing the game's static flags and level indices with
 * what OutcomeWatch saved when it was built. Build the watch after the scene has loaded, then call
 * check() after each frame; it changes nothing. A flag still set from an earlier attempt counts at
 * once, so callers that span attempts must allow for that.
 */
#include "app/replay/AttemptOutcome.h"

#include <algorithm>

#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/GameplayFinish.h"
#include "level/TimeCounter.h"
#include "platform/core/World.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace replay {
namespace {}  // namespace

const char* resultName(AttemptResult result) {
    switch (result) {
    case AttemptResult::Finished: return "finished";
    case AttemptResult::Crashed: return "crashed";
    case AttemptResult::Failed: return "failed";
    // Leaves the switch for the return below, which also answers for a value outside the enum.
    case AttemptResult::Unfinished: break;
    }
    return "unfinished";
}

OutcomeWatch::OutcomeWatch(const rt::World& world)
    : startLevel_(LevelSelectionNewWorking::LevelIs), startMonsterLevel_(LevelSelectionEnv01::LevelIsMonster) {
    for (GameplayFinish* line : world.findObjectsOfType<GameplayFinish>(true)) finishLines_.emplace_back(line);
    for (TimeCounter* clock : world.findObjectsOfType<TimeCounter>(true)) clocks_.emplace_back(clock);
}

std::optional<AttemptResult> OutcomeWatch::check() const {
    // The references are tested first because a finish line may be gone by now.
    const bool lineCrossed = std::any_of(finishLines_.begin(), finishLines_.end(),
                                         [](const auto& line) { return line && line->completed(); });
    // Tested before the crash and the losses, so an attempt that shows both in one frame counts as
    // finished.
    if (BodyTrigger::finish || BodyTriggerFail::finish || LevelSelectionNewWorking::LevelIs != startLevel_ ||
        LevelSelectionEnv01::LevelIsMonster != startMonsterLevel_ || lineCrossed) {
        return AttemptResult::Finished;
    }
    if (Motorcycle_Controller::crash) return AttemptResult::Crashed;
    const BodyTriggerFail* car = BodyTriggerFail::instance.get();
    if (car && car->levelLost()) return AttemptResult::Failed;
    const bool timeUp = std::any_of(clocks_.begin(), clocks_.end(), [](const auto& c) { return c && c->ranOut(); });
    if (timeUp) return AttemptResult::Failed;
    return std::nullopt;
}

AttemptOutcome outcomeNow(AttemptResult result, const rt::World& world) {
    return {result, world.time().time, CoinAder::CoinAdding, Motorcycle_Controller::score};
}

}  // namespace replay

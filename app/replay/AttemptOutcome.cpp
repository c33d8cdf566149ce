#include "app/replay/AttemptOutcome.h"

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
    case AttemptResult::Unfinished: break;
    }
    return "unfinished";
}

OutcomeWatch::OutcomeWatch()
    : startLevel_(LevelSelectionNewWorking::LevelIs), startMonsterLevel_(LevelSelectionEnv01::LevelIsMonster) {}

std::optional<AttemptResult> OutcomeWatch::check(const rt::World& world) const {
    const GameplayFinish* finishLine = world.findObjectOfType<GameplayFinish>();
    if (BodyTrigger::finish || BodyTriggerFail::finish || LevelSelectionNewWorking::LevelIs != startLevel_ ||
        LevelSelectionEnv01::LevelIsMonster != startMonsterLevel_ || (finishLine && finishLine->completed())) {
        return AttemptResult::Finished;
    }
    if (Motorcycle_Controller::crash) return AttemptResult::Crashed;
    const BodyTriggerFail* car = BodyTriggerFail::instance.get();
    if (car && car->levelLost()) return AttemptResult::Failed;
    const TimeCounter* clock = world.findObjectOfType<TimeCounter>();
    if (clock && clock->ranOut()) return AttemptResult::Failed;
    return std::nullopt;
}

AttemptOutcome outcomeNow(AttemptResult result, const rt::World& world) {
    return {result, world.time().time, CoinAder::CoinAdding, Motorcycle_Controller::score};
}

}  // namespace replay

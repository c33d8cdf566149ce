/*
 * A touch by the player's vehicle leads to Complete, which checks that the attempt can still be
 * won, freezes the attempt, saves its rewards and then shows the panel. The level number, level
 * count and vehicle come from `Setup`, the time limit from `Timer`, and the coins from the static
 * counter in CoinAder.
 */
#include "level/GameplayFinish.h"

#include <string>

#include "common/LevelArrays.h"
#include "level/CoinAder.h"
#include "level/GameplayLevelSetup.h"
#include "level/TimeCounter.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VehicleController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

void GameplayFinish::describe(rt::ClassBuilder<GameplayFinish>& c) {
    using G = GameplayFinish;
    c.field("Setup", &G::Setup)
        .field("Timer", &G::Timer)
        .field("CompletePanel", &G::CompletePanel)
        .field("NextButton", &G::NextButton)
        .field("Controls", &G::Controls)
        .field("CoinsText", &G::CoinsText);
    c.method("Complete", &G::Complete);
}

void GameplayFinish::onTriggerEnter(rt::Collider& other) {
    if (other.object().compareTag("Player")) Complete();
}

// Once per attempt: the car's body and cabin cross the line one after the other.
void GameplayFinish::Complete() {
    // A level number of 0 means no level was set up, so there is nothing to credit.
    if (completed_ || timeIsUp() || !Setup || Setup->levelNumber() == 0) return;
    completed_ = true;
    if (Timer) Timer->check = false;
    stopVehicle();
    level::setActive(Controls, false);
    const int level = Setup->levelNumber();
    creditProgress(level);
    if (CoinsText) CoinsText->text = "+" + std::to_string(CoinAder::CoinAdding) + " coins";
    // On the last level the number equals the count, so the button is switched off.
    level::setActive(NextButton, level < Setup->levelCount());
    level::setActive(CompletePanel, true);
    rt::Log::info("Level complete: " + std::to_string(level));
}

// Time is up once the timer's `timeup` object is switched on; with no timer or no such object, the
// level has no time limit here.
bool GameplayFinish::timeIsUp() const { return Timer && Timer->timeup && Timer->timeup->activeSelf(); }

// A disabled car holds its brakes.
void GameplayFinish::stopVehicle() const {
    rt::SceneObject* vehicle = Setup->vehicle();
    if (rt::VehicleController* car = vehicle ? vehicle->getComponent<rt::VehicleController>() : nullptr) {
        car->setEnabled(false);
    }
}

// Never lowers the progress: replaying an early level keeps the later ones open.
void GameplayFinish::creditProgress(int level) const {
    rt::PreferenceStore& prefs = world().prefs();
    // Finishing level 3 stores 4, but a stored 7 stays 7.
    if (level + 1 > prefs.getInt(keys::UnlockLevels, 0)) prefs.setInt(keys::UnlockLevels, level + 1);
    // Adds to the saved total, so it must run once per attempt; `completed_` in Complete ensures
    // that.
    prefs.setInt(keys::coins, prefs.getInt(keys::coins, 0) + CoinAder::CoinAdding);
}

RT_REGISTER_COMPONENT(GameplayFinish)

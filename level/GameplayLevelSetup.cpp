/*
 * Builds the attempt from saved choices: the level number picks the level object, start point and
 * time limit, and the vehicle id picks the car. start checks the level before switching anything
 * on, then places the car and starts the timer. The level number and vehicle kept here are what
 * GameplayFinish later works with.
 */
#include "level/GameplayLevelSetup.h"

#include <algorithm>
#include <string>

#include "common/LevelArrays.h"
#include "level/CoinAder.h"
#include "level/TimeCounter.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

void GameplayLevelSetup::describe(rt::ClassBuilder<GameplayLevelSetup>& c) {
    using G = GameplayLevelSetup;
    c.field("Levels", &G::Levels)
        .field("StartPoints", &G::StartPoints)
        .field("LevelSeconds", &G::LevelSeconds)
        .field("Vehicles", &G::Vehicles)
        .field("CoinCollector", &G::CoinCollector)
        .field("Timer", &G::Timer)
        .field("LevelLabel", &G::LevelLabel);
}

void GameplayLevelSetup::start() {
    CoinAder::CoinAdding = 0;
    // Saved levels count from 1 and the lists from 0; a missing, zero or negative number becomes
    // level 1, index 0.
    const int number = std::max(1, world().prefs().getInt(keys::LeveNo, 0));
    const int index = number - 1;
    // Leaving here keeps `level_` unset and the car and timer untouched. The start point is
    // checked for being empty because it is dereferenced below.
    if (!level::hasEntry(Levels, index) || !level::hasEntry(StartPoints, index) || !StartPoints[index]) {
        level::logMissingEntry("GameplayLevelSetup", "Levels", index, Levels.size());
        return;
    }
    level_ = number;
    level::setActive(Levels[index], true);
    const int vehicleIndex = chosenVehicle();
    placeVehicle(vehicleIndex, *StartPoints[index]);
    // A level without an entry in `LevelSeconds` is still played, but its timer is not started
    // from here.
    if (level::hasEntry(LevelSeconds, index)) startTimer(LevelSeconds[index]);
    if (LevelLabel) LevelLabel->text = "Level " + std::to_string(number);
    rt::Log::info("Gameplay: level " + std::to_string(number) + ", vehicle " + std::to_string(vehicleIndex));
}

// An id with no vehicle (a catalogue that shrank since the pick) drives the first one.
int GameplayLevelSetup::chosenVehicle() const {
    const int stored = world().prefs().getInt(keys::vehicle_id, 0);
    // With three vehicles, a stored 5 gives 0. An empty list also gives 0, which placeVehicle then
    // rejects.
    return level::hasEntry(Vehicles, stored) ? stored : 0;
}

// Placed and loaded before they wake, so the body starts on the level's start and the collector
// wakes as one of its shapes.
void GameplayLevelSetup::placeVehicle(int index, const rt::SceneObject& startPoint) {
    if (!level::hasEntry(Vehicles, index) || !Vehicles[index]) return;
    vehicle_ = Vehicles[index];
    rt::Transform& placed = vehicle_->transform();
    placed.setPosition(startPoint.transform().position());
    placed.setRotation(startPoint.transform().rotation());
    if (CoinCollector) {
        CoinCollector->transform().setParent(&placed, false);
        CoinCollector->setActive(true);
    }
    vehicle_->setActive(true);
}

void GameplayLevelSetup::startTimer(int seconds) const {
    if (!Timer) return;
    // Whole-number division splits the limit: 95 seconds become 1 minute and 35 seconds. Both
    // fields are set before StartTime so that it starts with this level's limit.
    Timer->Minutes = static_cast<float>(seconds / 60);
    Timer->Seconds = static_cast<float>(seconds % 60);
    Timer->StartTime();
}

RT_REGISTER_COMPONENT(GameplayLevelSetup)

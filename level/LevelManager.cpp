/*
 * Sets up one of two environments on start, chosen by CanvesController::ModeSelection; with any
 * other mode the scene stays as it is. Environment two also reads
 * LevelSelectionNewWorking::LevelIs, which decides the level root, the start marker and, through
 * environmentFor, the environment set. Both set-ups check their arrays before the first switch, so
 * a missing entry is logged and nothing is left half set up. showEnvironment does no checks of its
 * own and relies on theirs.
 */
#include "level/LevelManager.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionNewWorking.h"

void LevelManager::describe(rt::ClassBuilder<LevelManager>& c) {
    c.field("modes", &LevelManager::modes)
        .field("enviornmentHandling", &LevelManager::enviornmentHandling)
        .field("levels", &LevelManager::levels)
        .field("positionsCar", &LevelManager::positionsCar)
        .field("positionsCarFreeMod", &LevelManager::positionsCarFreeMod)
        .field("ourCar", &LevelManager::ourCar)
        .field("skyBoxForUse", &LevelManager::skyBoxForUse);
}

// The bounds are inclusive and tested in ascending order: 0 to 2 give set 0, 3 to 6 set 1, 7 to 13
// set 2, and 14 onwards set 1 again.
int LevelManager::environmentFor(int levelIndex) {
    if (levelIndex < 0) return -1;
    if (levelIndex <= 2) return 0;
    if (levelIndex <= 6) return 1;
    if (levelIndex <= 13) return 2;
    return 1;
}

void LevelManager::start() {
    if (CanvesController::ModeSelection == "Env01") {
        setUpEnvironmentOne();
    } else if (CanvesController::ModeSelection == "Env02") {
        setUpEnvironmentTwo();
    }
}

void LevelManager::setUpEnvironmentOne() {
    if (modes.size() < 2 || enviornmentHandling.size() < 3 || skyBoxForUse.empty()) {
        level::logMissingEntry("LevelManager", "environment", 0, enviornmentHandling.size());
        return;
    }
    level::setActive(modes[0], true);
    level::setActive(modes[1], false);
    showEnvironment(0);
    level::setActive(positionsCarFreeMod, true);
}

void LevelManager::setUpEnvironmentTwo() {
    const int levelIndex = LevelSelectionNewWorking::LevelIs;
    const int entry = level::levelEntry(levels, levelIndex);
    if (entry < 0 || !level::hasEntry(positionsCar, entry)) {
        level::logMissingEntry("LevelManager", "levels/positionsCar", levelIndex, levels.size());
        return;
    }
    const int k = environmentFor(levelIndex);
    // showEnvironment touches sets 0 to 2, so entry 2 must exist whatever k is, while the skybox
    // needs only entry k. With k at -1 neither is used.
    if (modes.size() < 2 ||
        (k >= 0 && (!level::hasEntry(enviornmentHandling, 2) || !level::hasEntry(skyBoxForUse, k)))) {
        level::logMissingEntry("LevelManager", "environment", k, enviornmentHandling.size());
        return;
    }
    level::setActive(modes[1], true);
    level::setActive(modes[0], false);
    if (k >= 0) {
        rt::Log::info("In This");
        showEnvironment(k);
    }
    rt::Log::info(levelIndex != 0 ? "In this Games" : "In this Before 0");
    i = entry;
    level::setActive(levels[i], true);
    level::setActive(positionsCar[i], true);
    // The level opens even without a car or marker; only the move is skipped.
    if (ourCar && positionsCar[i]) {
        const rt::Transform& marker = positionsCar[i]->transform();
        ourCar->transform().setPositionAndRotation(marker.position(), marker.rotation());
    }
}

void LevelManager::showEnvironment(int k) {
    world().renderSettings().skybox = skyBoxForUse[k];
    for (int set = 0; set < 3; ++set) level::setActive(enviornmentHandling[set], set == k);
}

RT_REGISTER_COMPONENT(LevelManager)

/*
 * Opens the level numbered by LevelSelectionEnv01::LevelIsMonster, with the scenery of the chosen
 * mode, and gives TimerScript its time. The mode and index are checked before anything is
 * switched. The countdown is only loaded here, not set running.
 */
#include "level/levelManagerGamePlay.h"

#include "common/LevelArrays.h"
#include "level/TimerScript.h"
#include "platform/core/Registration.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"

void levelManager::describe(rt::ClassBuilder<levelManager>& c) {
    c.field("Env02", &levelManager::Env02)
        .field("EnvOneHurdel", &levelManager::EnvOneHurdel)
        .field("EnvTwoHurdel", &levelManager::EnvTwoHurdel)
        .field("Levels", &levelManager::Levels);
}

float levelManager::countdownFor(int levelIndex) {
    struct Band {
        int last;
        float seconds;
    };
    // The first band whose inclusive last index fits wins, so the bands must stay in ascending
    // order: index 3 gives 40 seconds, 5 to 7 give 90, and 21 matches none.
    static constexpr Band bands[] = {{2, 30}, {3, 40}, {4, 50}, {7, 90}, {9, 100}, {11, 110}, {15, 150}, {20, 190}};
    for (const Band& band : bands) {
        if (levelIndex <= band.last) return band.seconds;
    }
    return -1.0f;
}

void levelManager::start() {
    const std::string& mode = CanvesController::ModeSelection;
    if (mode != "Env01" && mode != "Env02") return;
    const int levelIndex = LevelSelectionEnv01::LevelIsMonster;
    if (!level::hasEntry(Levels, levelIndex)) {
        level::logMissingEntry("levelManager", "Levels", levelIndex, Levels.size());
        return;
    }
    if (mode == "Env02") {
        level::setActive(Env02, true);
        level::setActive(EnvTwoHurdel, true);
    } else {
        level::setActive(Env02, false);
        level::setActive(EnvOneHurdel, true);
    }
    i = levelIndex;
    level::setActive(Levels[i], true);
    // A negative result means no band fits; timeLeft is static and then keeps its previous value.
    if (const float seconds = countdownFor(i); seconds >= 0) TimerScript::timeLeft = seconds;
}

RT_REGISTER_COMPONENT(levelManager)

/*
 * Switches on the level root for LevelSelectionNewWorking::LevelIs when the scene event fires,
 * leaving the other roots as they are.
 */
#include "level/OpenHurdelsLevel.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "screens/LevelSelectionNewWorking.h"

void OpenHurdelsLevel::describe(rt::ClassBuilder<OpenHurdelsLevel>& c) {
    c.field("levels", &OpenHurdelsLevel::levels);
    c.method("FunctionForLevelMode", &OpenHurdelsLevel::FunctionForLevelMode);
}

void OpenHurdelsLevel::FunctionForLevelMode() {
    const int levelIndex = LevelSelectionNewWorking::LevelIs;
    // Stored before the check, so the field stays negative after a failed lookup.
    i = level::levelEntry(levels, levelIndex);
    if (i < 0) {
        level::logMissingEntry("OpenHurdelsLevel", "levels", levelIndex, levels.size());
        return;
    }
    level::setActive(levels[i], true);
}

RT_REGISTER_COMPONENT(OpenHurdelsLevel)

/*
 * On start, picks an index into `OnLevelFree` and switches that one entry on.
 */
#include "level/FreeModeRandomLevel.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "screens/CanvesController.h"
#include "screens/CanvesHandling.h"

void FreeModeRandomLevel::describe(rt::ClassBuilder<FreeModeRandomLevel>& c) {
    c.field("OnLevelFree", &FreeModeRandomLevel::OnLevelFree);
}

void FreeModeRandomLevel::start() {
    Num = CanvesController::RandomFreeMode;
    if (CanvesHandling::ForFree) {
        Num = world().random().range(0, 3);
        // Clearing the request makes the draw happen once; the next start uses `RandomFreeMode`
        // again unless the flag is set anew.
        CanvesHandling::ForFree = false;
    }
    // An index outside the list is logged and no layout is switched on.
    if (!level::hasEntry(OnLevelFree, Num)) {
        level::logMissingEntry("FreeModeRandomLevel", "OnLevelFree", Num, OnLevelFree.size());
        return;
    }
    level::setActive(OnLevelFree[Num], true);
}

RT_REGISTER_COMPONENT(FreeModeRandomLevel)

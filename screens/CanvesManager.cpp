/*
 * Derives both effects from one test of the saved "unlockstatus": start records the result once
 * per scene, while update hides the button again on each frame, even if something else switched it
 * on.
 */
#include "screens/CanvesManager.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

void CanvesManager::describe(rt::ClassBuilder<CanvesManager>& c) {
    c.field("NextButonOff", &CanvesManager::NextButonOff);
}

// Nothing clears the flag: a finished game stays open whatever "unlockstatus" reads later.
void CanvesManager::start() {
    if (allLevelsDone()) world().prefs().setString(keys::allUnlock, "OK");
}

void CanvesManager::update() {
    if (allLevelsDone()) level::setActive(NextButonOff, false);
}

// 15 is the first value that passes.
bool CanvesManager::allLevelsDone() const { return world().prefs().getInt(keys::unlockstatus, 0) > 14; }

RT_REGISTER_COMPONENT(CanvesManager)

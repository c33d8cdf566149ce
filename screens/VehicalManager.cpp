/*
 * Turns on the one vehicle whose stored index the garage saved. With nothing stored index 0 is
 * used, and an index outside the list leaves the scene untouched.
 */
#include "screens/VehicalManager.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

void VehicalManager::describe(rt::ClassBuilder<VehicalManager>& c) { c.field("vehicals", &VehicalManager::vehicals); }

void VehicalManager::start() {
    const int chosen = world().prefs().getInt(keys::VehicleNumber, 0);
    if (level::hasEntry(vehicals, chosen)) level::setActive(vehicals[chosen], true);
}

RT_REGISTER_COMPONENT(VehicalManager)

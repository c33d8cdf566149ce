/*
 * At start, puts the saved bike's material on the renderer found on the same object.
 */
#include "vehicles/ChangeMeterialRunTime.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "vehicles/BikeChoice.h"

void ChangeMeterialRunTime::describe(rt::ClassBuilder<ChangeMeterialRunTime>& c) {
    c.field("mats", &ChangeMeterialRunTime::mats);
}

// Any other "BikeIs", or a material the scene left out, keeps the renderer's own.
void ChangeMeterialRunTime::start() {
    Rend = object().getComponent<rt::Renderer>();
    if (!Rend) return;
    // This comes before the number is checked, so the renderer is switched on even when it keeps
    // its own material.
    Rend->setEnabled(true);
    const int chosen = world().prefs().getInt(keys::BikeIs);
    if (bikes::isBikeNumber(chosen) && level::hasEntry(mats, chosen) && mats[chosen]) Rend->material = mats[chosen];
}

RT_REGISTER_COMPONENT(ChangeMeterialRunTime)

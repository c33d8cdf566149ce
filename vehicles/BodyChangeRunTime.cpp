/*
 * Reads the saved bike number once, at start, and leaves only that bike's entry of the body list
 * switched on.
 */
#include "vehicles/BodyChangeRunTime.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "vehicles/BikeChoice.h"

void BodyChangeRunTime::describe(rt::ClassBuilder<BodyChangeRunTime>& c) { c.field("body", &BodyChangeRunTime::body); }

// A value outside 0 to 2 leaves the bodies as the scene has them.
void BodyChangeRunTime::start() {
    const int chosen = world().prefs().getInt(keys::BikeIs);
    if (!bikes::isBikeNumber(chosen)) return;
    if (level::hasEntry(body, chosen)) level::setActive(body[chosen], true);
    // With 1 saved, entry 1 went on above and 0 and 2 go off here; skipping the chosen one keeps
    // it on.
    for (int other = 0; other < bikes::kCount; ++other) {
        if (other != chosen && level::hasEntry(body, other)) level::setActive(body[other], false);
    }
}

RT_REGISTER_COMPONENT(BodyChangeRunTime)

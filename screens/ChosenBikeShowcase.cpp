/*
 * Maps the saved bike number to exactly one visible model, and touches the models only when that
 * number changes.
 */
#include "screens/ChosenBikeShowcase.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "vehicles/BikeChoice.h"

void ChosenBikeShowcase::update() {
    const int saved = world().prefs().getInt(keys::BikeIs);
    const int chosen = bikes::isBikeNumber(saved) ? saved : 0;
    // shown_ is empty at first and so equals no number, which makes the first frame switch the
    // models even for bike 0.
    if (shown_ == chosen) return;
    shown_ = chosen;
    for (int bike = 0; bike < bikes::kCount; ++bike) {
        if (level::hasEntry(Bikes, bike)) level::setActive(Bikes[bike], bike == chosen);
    }
}

void ChosenBikeShowcase::describe(rt::ClassBuilder<ChosenBikeShowcase>& c) {
    c.field("Bikes", &ChosenBikeShowcase::Bikes);
}

RT_REGISTER_COMPONENT(ChosenBikeShowcase)

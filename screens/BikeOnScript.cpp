#include "screens/BikeOnScript.h"

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/CanvesController.h"
#include "vehicles/BikeChoice.h"

namespace {

// An entry the scene left out reads as absent, so switching it does nothing.
void switchEntry(const std::vector<rt::Ref<rt::SceneObject>>& list, int index, bool on) {
    if (level::hasEntry(list, index)) level::setActive(list[index], on);
}

}  // namespace

void BikeOnScript::describe(rt::ClassBuilder<BikeOnScript>& c) {
    c.field("Bike", &BikeOnScript::Bike)
        .field("Button", &BikeOnScript::Button)
        .field("ButtonAccordingImage", &BikeOnScript::ButtonAccordingImage)
        .field("Purchased", &BikeOnScript::Purchased);
}

// Later steps override earlier ones within the frame; the order is the display's rule. The mark of
// bike 1 goes off with bike 0 on display in the last steps, which override any earlier switch.
void BikeOnScript::update() {
    const int shown = CanvesController::BikeNo;
    const rt::PreferenceStore& prefs = world().prefs();
    const bool ownsBikeOne = prefs.getString(keys::BikeNoTwo) == keys::bikeTwoOwned;
    const bool ownsBikeTwo = prefs.getString(keys::BikeNoThree) == keys::bikeThreeOwned;
    if (bikes::isBikeNumber(shown)) showOnly(shown);
    applyOwnership(ownsBikeOne, ownsBikeTwo);
    markIfShownAndOwned(1, shown, ownsBikeOne, "1st Bike And Check");
    markIfShownAndOwned(2, shown, ownsBikeTwo, "2nd Bike And Check");
}

void BikeOnScript::showOnly(int bike) {
    for (const auto* list : {&Bike, &Button, &ButtonAccordingImage}) switchEntry(*list, bike, true);
    for (int other = 0; other < bikes::kCount; ++other) {
        if (other == bike) continue;
        for (const auto* list : {&Bike, &Button, &ButtonAccordingImage}) switchEntry(*list, other, false);
    }
}

// An owned bike has its mark and no buy button.
void BikeOnScript::applyOwnership(bool ownsBikeOne, bool ownsBikeTwo) {
    if (ownsBikeOne) {
        switchEntry(Purchased, 0, true);
        switchEntry(Button, 1, false);
        switchEntry(Purchased, 1, false);
    }
    if (ownsBikeTwo) {
        switchEntry(Purchased, 1, true);
        switchEntry(Purchased, 0, false);
        switchEntry(Button, 2, false);
    }
}

// The mark of bike 1 or 2 (Purchased[bike - 1]) shows only while that bike is on display.
void BikeOnScript::markIfShownAndOwned(int bike, int shown, bool owned, const std::string& line) {
    if (bikes::isBikeNumber(shown) && shown != bike) {
        switchEntry(Purchased, bike - 1, false);
    } else if (shown == bike && owned) {
        rt::Log::info(line);
        switchEntry(Purchased, bike - 1, true);
    }
}

RT_REGISTER_COMPONENT(BikeOnScript)

/*
 * Opens a panel's level buttons and starts the stunt scene some seconds after a press. The shared
 * steps do the work, and this class supplies `openLevel` and the delay. Its static `LevelIs` is
 * written by `pickStuntLevel`, so picks made on other panels using that step land in it as well.
 */
#include "screens/LevelSelectionNewWorking.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenSteps.h"

void LevelSelectionNewWorking::describe(rt::ClassBuilder<LevelSelectionNewWorking>& c) {
    using L = LevelSelectionNewWorking;
    c.field("Loading", &L::Loading).field("LevelLock", &L::LevelLock);
    c.method("BtnControllerSelection", &L::BtnControllerSelection)
        .method("delay", &L::delay)
        .method("CallNewFun", &L::CallNewFun);
    c.crossScene("LevelIs", &LevelSelectionNewWorking::LevelIs);
}

void LevelSelectionNewWorking::start() {
    levelscreen::openStoredLevels(
        world(), LevelLock.size(), [this](int i) { openLevel(i); }, [this] { CallNewFun(); });
}

// Callers must keep the index below `LevelLock.size()`; a slot with no button is skipped.
void LevelSelectionNewWorking::openLevel(int index) {
    if (rt::Button* button = LevelLock[static_cast<size_t>(index)].get()) button->interactable = true;
}

// A panel with fewer buttons than levels opens the buttons it has.
void LevelSelectionNewWorking::CallNewFun() {
    // With 12 buttons this opens 12; with 20 it stops at 15.
    levelscreen::openFirstLevels(std::min(levelscreen::kPanelLevels, LevelLock.size()),
                                 [this](int i) { openLevel(i); });
}

void LevelSelectionNewWorking::BtnControllerSelection(int Btn) {
    // The pick is stored at once, since `delay` takes no argument and reads it back.
    levelscreen::pickStuntLevel(Btn, Loading);
    invoke(&LevelSelectionNewWorking::delay, 3.0f);
}

void LevelSelectionNewWorking::delay() { levelscreen::loadStuntLevel(world(), "New Level"); }

RT_REGISTER_COMPONENT(LevelSelectionNewWorking)

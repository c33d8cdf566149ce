/*
 * Opens a panel's level buttons and turns a press into a delayed scene change. `start` gives the
 * shared `openStoredLevels` two callbacks, one for a single level and one for the whole panel. A
 * press stores its index in the static `LevelIsMonster`, where `levelInPlay` finds it after the
 * load.
 */
#include "screens/LevelSelectionEnv01.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenSteps.h"
#include "services/AdsManager.h"

void LevelSelectionEnv01::describe(rt::ClassBuilder<LevelSelectionEnv01>& c) {
    using L = LevelSelectionEnv01;
    c.field("LevelLock", &L::LevelLock).field("Loading", &L::Loading);
    c.method("BtnController", &L::BtnController)
        .method("CallGamePlay", &L::CallGamePlay)
        .method("CallNewFun", &L::CallNewFun);
    c.crossScene("LevelIsMonster", &LevelSelectionEnv01::LevelIsMonster);
}

void LevelSelectionEnv01::start() {
    levelscreen::openStoredLevels(
        world(), LevelLock.size(), [this](int i) { openLevel(i); }, [this] { CallNewFun(); });
}

// The index is not checked here: both shared loops that call this stay below `LevelLock.size()`.
// An empty slot is skipped.
void LevelSelectionEnv01::openLevel(int index) {
    if (rt::Button* button = LevelLock[static_cast<size_t>(index)].get()) button->interactable = true;
}

// Goes by the length of `LevelLock` alone, without the `kPanelLevels` cap.
void LevelSelectionEnv01::CallNewFun() {
    levelscreen::openFirstLevels(LevelLock.size(), [this](int i) { openLevel(i); });
}

void LevelSelectionEnv01::BtnController(int Btn) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->RequestBanner();
    LevelIsMonster = Btn;
    levelscreen::playClick();
    level::setActive(Loading, true);
    invoke(&LevelSelectionEnv01::CallGamePlay, 3.0f);
}

void LevelSelectionEnv01::CallGamePlay() { world().loadScene("GamePlay"); }

RT_REGISTER_COMPONENT(LevelSelectionEnv01)

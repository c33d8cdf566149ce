/*
 * Drives a level panel whose locks are separate overlay objects. Opening follows the shared steps,
 * with `openLevel` removing one overlay. The pick goes into `LevelSelectionNewWorking::LevelIs`,
 * not into a field here, and `delay` loads the scene afterwards.
 */
#include "screens/LevelSelectionScript.h"

#include <algorithm>

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "screens/LevelScreenSteps.h"

void LevelSelectionScript::describe(rt::ClassBuilder<LevelSelectionScript>& c) {
    using L = LevelSelectionScript;
    c.field("Loading", &L::Loading).field("LevelLock", &L::LevelLock);
    c.method("BtnControllerSelection", &L::BtnControllerSelection)
        .method("delay", &L::delay)
        .method("CallNewFun", &L::CallNewFun);
}

void LevelSelectionScript::start() {
    levelscreen::openStoredLevels(
        world(), LevelLock.size(), [this](int i) { openLevel(i); }, [this] { CallNewFun(); });
}

// Opening means switching an object off here, not enabling a button. The index must be below
// `LevelLock.size()`, which both shared loops ensure.
void LevelSelectionScript::openLevel(int index) { level::setActive(LevelLock[static_cast<size_t>(index)], false); }

// A panel with fewer overlays than levels opens the ones it has.
void LevelSelectionScript::CallNewFun() {
    levelscreen::openFirstLevels(std::min(levelscreen::kPanelLevels, LevelLock.size()),
                                 [this](int i) { openLevel(i); });
}

void LevelSelectionScript::BtnControllerSelection(int Btn) {
    levelscreen::pickStuntLevel(Btn, Loading);
    invoke(&LevelSelectionScript::delay, 3.0f);
}

// The prefix has no space, unlike the one in `LevelSelectionNewWorking`: index 4 is logged as
// "NewLevel4" here and "New Level4" there.
void LevelSelectionScript::delay() { levelscreen::loadStuntLevel(world(), "NewLevel"); }

RT_REGISTER_COMPONENT(LevelSelectionScript)

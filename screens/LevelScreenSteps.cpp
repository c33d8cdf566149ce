/*
 * Holds the steps the level panels have in common; each panel passes in its own way of opening one
 * level. A stunt pick runs in two halves: `pickStuntLevel` stores the index in a static, and
 * `loadStuntLevel`, called later by the panel, changes the scene.
 */
#include "screens/LevelScreenSteps.h"

#include <string>

#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/LevelSelectionNewWorking.h"

namespace levelscreen {

void openStoredLevels(rt::World& world, size_t buttons, const OpenLevel& open, const std::function<void()>& openAll) {
    rt::PreferenceStore& prefs = world.prefs();
    // The stored number is itself opened: 2 opens indexes 0, 1 and 2, and a missing key still
    // opens 0. The second test keeps `open` from indexing past the panel's array.
    for (int i = 0; i <= prefs.getInt(keys::unlockstatus, 0) && static_cast<size_t>(i) < buttons; ++i) {
        open(i);
        if (prefs.getString(keys::allUnlock, "") == "OK") openAll();
    }
}

void openFirstLevels(size_t count, const OpenLevel& open) {
    rt::Log::info("Now Working");
    for (size_t i = 0; i < count; ++i) open(static_cast<int>(i));
}

void pickStuntLevel(int index, const rt::Ref<rt::SceneObject>& loading) {
    LevelSelectionNewWorking::LevelIs = index;
    rt::Log::info("LevelIs:" + std::to_string(index));
    level::setActive(loading, true);
}

void loadStuntLevel(rt::World& world, const char* prefix) {
    rt::Log::info(prefix + std::to_string(LevelSelectionNewWorking::LevelIs));
    world.loadScene("CarStuntGame");
}

void playClick() {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->ButtonSound();
}

}  // namespace levelscreen

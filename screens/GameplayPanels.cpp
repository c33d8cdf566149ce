/*
 * Takes the player out of a level to the next, the same one or the level screen. The handlers
 * differ only in the scene name and in `OnNext` raising the saved number first; `leaveFor` does
 * the rest.
 */
#include "screens/GameplayPanels.h"

#include <algorithm>

#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/LevelScreenSteps.h"

void GameplayPanels::describe(rt::ClassBuilder<GameplayPanels>& c) {
    c.field("Loading", &GameplayPanels::Loading);
    c.method("OnNext", &GameplayPanels::OnNext)
        .method("OnRetry", &GameplayPanels::OnRetry)
        .method("OnMenu", &GameplayPanels::OnMenu);
}

void GameplayPanels::OnNext() {
    rt::PreferenceStore& prefs = world().prefs();
    // A missing or zero number counts as level 1, so the next is 2; a stored 4 becomes 5.
    prefs.setInt(keys::LeveNo, std::max(1, prefs.getInt(keys::LeveNo, 0)) + 1);
    leaveFor("Gameplay");
}

void GameplayPanels::OnRetry() { leaveFor("Gameplay"); }

void GameplayPanels::OnMenu() { leaveFor("Levelselection"); }

void GameplayPanels::leaveFor(const char* scene) {
    levelscreen::playClick();
    level::setActive(Loading, true);
    world().time().timeScale = 1.0f;
    world().loadScene(scene);
}

RT_REGISTER_COMPONENT(GameplayPanels)

/*
 * Runs the panels of the gameplay scene: a button sends its name to ButtonController(), which
 * looks it up in one table and runs the matching private handler. start() resets state that
 * outlives the scene and remembers the level, so that restart() can undo the advance a completion
 * made. Pausing works through two switches of the world, the time scale and the audio listener,
 * which resume() puts back. Calls to the ad managers are skipped while those do not exist.
 */
#include "screens/UIManager.h"

#include <array>

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/CoinAder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "screens/PanelButtons.h"
#include "services/AdsManager.h"
#include "services/um_AdsController.h"

namespace {

constexpr const char* kThisScene = "GamePlay";
constexpr const char* kGarageScene = "Vehical SelectionExport";
constexpr float kNextLevelDelay = 3.0f;

void showBanner() {
    if (um_AdsController* ads = um_AdsController::Instance.get()) ads->ShowBanner();
}

// An unset reference counts as hidden, and so does a panel that is itself on but sits under an
// inactive parent.
bool isActive(const rt::Ref<rt::SceneObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void UIManager::describe(rt::ClassBuilder<UIManager>& c) {
    using U = UIManager;
    c.field("cointext", &U::cointext)
        .field("StartAnimation", &U::StartAnimation)
        .field("FailPnl", &U::FailPnl)
        .field("Compnl", &U::Compnl)
        .field("pausePnl", &U::pausePnl)
        .field("GamePlay01", &U::GamePlay01)
        .field("GamePlay02", &U::GamePlay02)
        .field("Loading", &U::Loading)
        .field("thisgameplayfalse", &U::thisgameplayfalse)
        .field("SaveUnLockStatusForRestart", &U::SaveUnLockStatusForRestart);
    c.method("ButtonController", &U::ButtonController)
        .method("FunctionLoadScene", &U::FunctionLoadScene)
        .method("OffGamePlay", &U::OffGamePlay)
        .method("loading_new", &U::loading_new);
}

// CoinAdding and LevelIsMonster are statics and still hold what was last written to them, so the
// coins are cleared here and the level is copied before a completion can advance it. Started on
// level 4 and completed to 5, restart() puts 4 back.
void UIManager::start() {
    rt::AudioSystem& audio = world().audio();
    audio.listenerVolume = 1.0f;
    audio.listenerPaused = false;
    level::setActive(StartAnimation, true);
    CoinAder::CoinAdding = 0;
    SetOffAllAudio::AudioBool = false;
    SaveUnLockStatusForRestart = LevelSelectionEnv01::LevelIsMonster;
    showBanner();
}

void UIManager::update() {
    if (cointext) cointext->text = std::to_string(CoinAder::CoinAdding);
}

// In this order; the first entry of the pressed name runs.
std::span<const ButtonStep<UIManager>> UIManager::buttons() {
    // Static because the returned span only points at the table, which must outlive the call.
    // "Change" has an entry, but its handler is empty.
    static constexpr std::array<ButtonStep<UIManager>, 7> steps{{
        {"Restart", &UIManager::restart},
        {"Next", &UIManager::next},
        {"Pause", &UIManager::pause},
        {"Resume", &UIManager::resume},
        {"Change", &UIManager::change},
        {"Home", &UIManager::home},
        {"HomeCom", &UIManager::homeAfterComplete},
    }};
    return steps;
}

void UIManager::ButtonController(const std::string& Btn) { runFirstMatch(*this, buttons(), Btn); }

void UIManager::FunctionLoadScene() { world().loadScene(kThisScene); }

void UIManager::restart() {
    // Must come before the load, as the next start() takes its own copy from this static.
    LevelSelectionEnv01::LevelIsMonster = SaveUnLockStatusForRestart;
    world().loadScene(kThisScene);
}

// The completion has already advanced the level number; the wait only shows the overlay.
void UIManager::next() {
    level::setActive(Loading, true);
    invoke(&UIManager::FunctionLoadScene, kNextLevelDelay);
}

void UIManager::pause() {
    level::setActive(pausePnl, true);
    world().audio().listenerPaused = true;
    world().time().timeScale = 0.0f;
}

void UIManager::resume() {
    level::setActive(pausePnl, false);
    world().audio().listenerPaused = false;
    world().time().timeScale = 1.0f;
    showBanner();
}

void UIManager::home() {
    level::setActive(Loading, true);
    // Undoes the 0 that pause() may have left.
    world().time().timeScale = 1.0f;
    world().loadScene(kGarageScene);
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAds();
}

// Reads the level number of "CarStuntGame", not this scene's: that is the progress it keeps.
void UIManager::homeAfterComplete() {
    raiseUnlockStatus(world().prefs(), LevelSelectionNewWorking::LevelIs);
    world().loadScene(kGarageScene);
}

// Works once per scene: the flag is cleared only after a fail or completion panel was found
// active, so earlier calls return without using it up and later ones do nothing.
void UIManager::OffGamePlay() {
    if (!thisgameplayfalse || !(isActive(FailPnl) || isActive(Compnl))) return;
    rt::Log::info("In This Folder");
    level::setActive(GamePlay01, false);
    level::setActive(GamePlay02, false);
    thisgameplayfalse = false;
}

void UIManager::loading_new() {
    level::setActive(Loading, false);
    if (um_AdsController* ads = um_AdsController::Instance.get()) {
        ads->ShowBanner();
        ads->LevelComplete();
    }
}

RT_REGISTER_COMPONENT(UIManager)

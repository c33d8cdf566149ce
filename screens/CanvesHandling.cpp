/*
 * Drives the in-game panels: GameComplete looks a button's name up in the table from buttons() and
 * runs the matching method. Those that stay in the level switch panels, controls, time and sound.
 * The others load a scene, and since that replaces this component, what the next one must know is
 * first put into static members such as LevelIs and ForFree. Independently of the buttons, update
 * rewrites the labels on each frame.
 */
#include "screens/CanvesHandling.h"

#include <array>

#include "audio/SetOffAllAudio.h"
#include "common/LevelArrays.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/LevelSelectionNewWorking.h"

namespace {

// "Next", "Restart" and "Random" all load this same scene; LevelIs alone tells them apart, so it
// must be right before the load.
constexpr const char* kThisScene = "CarStuntGame";
constexpr const char* kMenuScene = "MainMenu";
constexpr float kNextLevelDelay = 3.0f;
constexpr int kRandomLevels = 10;  // "Random" draws one of the levels 0 to 9
constexpr float kHiddenScale = 0.0001f;

// A label that is not set is skipped, so a scene may leave some of them out.
void setText(const rt::Ref<rt::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void CanvesHandling::describe(rt::ClassBuilder<CanvesHandling>& c) {
    using C = CanvesHandling;
    c.field("Cameras", &C::Cameras)
        .field("CameraBool", &C::CameraBool)
        .field("TouchControlsOff", &C::TouchControlsOff)
        .field("loading", &C::loading)
        .field("CanvesHandl", &C::CanvesHandl)
        .field("TimerText", &C::TimerText)
        .field("Coin", &C::Coin)
        .field("CoinCompleteGame", &C::CoinCompleteGame)
        .field("TotalCoinCompleteGame", &C::TotalCoinCompleteGame)
        .field("TimeIs", &C::TimeIs)
        .field("MobileUI", &C::MobileUI)
        .field("message", &C::message)
        .field("SaveUnLockStatusForRestart", &C::SaveUnLockStatusForRestart);
    c.method("GameComplete", &C::GameComplete)
        .method("resumeGame", &C::resumeGame)
        .method("NextClickFunForNew", &C::NextClickFunForNew)
        .method("RandomFun", &C::RandomFun)
        .method("CallCam", &C::CallCam)
        .method("FunctionLoadScene", &C::FunctionLoadScene)
        .method("MessageOff", &C::MessageOff)
        .method("CheckPointBtn", &C::CheckPointBtn)
        .method("watchvedio", &C::watchvedio);
    c.crossScene("ForFree", &CanvesHandling::ForFree)
        .crossScene("CountCheckPointClick", &CanvesHandling::CountCheckPointClick);
}

void CanvesHandling::start() {
    // The clock begins at one second, so the label reads 1 at first and 2 after one second of
    // play.
    TimeIs = 1.0f;
    message = world().find("vediomessage");
    TouchControlsOff = world().find("TouchControlsCanvas");
    level::setActive(message, false);
    // Both counters are static and would otherwise carry over from the previous visit to the
    // scene.
    CountCheckPointClick = 0;
    CoinAder::CoinAdding = 0;
    // Must be taken before the finish advances LevelIs. If the scene starts with level 4 and the
    // finish makes it 5, "Restart" still finds 4 here.
    SaveUnLockStatusForRestart = LevelSelectionNewWorking::LevelIs;
}

// The frame time is scaled, so the timer stands still while the game is paused.
void CanvesHandling::update() {
    TimeIs += world().time().deltaTime;
    // The cast drops the fraction: 12.9 is shown as 12.
    setText(TimerText, " " + std::to_string(static_cast<int>(TimeIs)));
    const std::string coins = std::to_string(CoinAder::CoinAdding);
    setText(Coin, coins);
    setText(CoinCompleteGame, coins);
    setText(TotalCoinCompleteGame, std::to_string(world().prefs().getInt(keys::TotalCoins)));
}

// In this order; the first entry of the pressed name runs.
std::span<const ButtonStep<CanvesHandling>> CanvesHandling::buttons() {
    // Static storage keeps the returned span valid after the call. The array's size is fixed at 8,
    // so it must grow with a new entry.
    static constexpr std::array<ButtonStep<CanvesHandling>, 8> steps{{
        {"Home", &CanvesHandling::home},
        {"Next", &CanvesHandling::NextClickFunForNew},
        {"Restart", &CanvesHandling::restart},
        {"HomeCom", &CanvesHandling::homeAfterComplete},
        {"Random", &CanvesHandling::RandomFun},
        {"Pause", &CanvesHandling::pause},
        {"Resume", &CanvesHandling::resume},
        {"Camera", &CanvesHandling::switchCamera},
    }};
    return steps;
}

void CanvesHandling::GameComplete(const std::string& Btn) { runFirstMatch(*this, buttons(), Btn); }

// The scene loads below leave the time scale and the mute as the panel left them: the next
// scene's own components reset them when they start.
void CanvesHandling::home() { world().loadScene(kMenuScene); }

// The finish has already advanced the level number; the wait only shows the overlay. It is
// counted in real time: the celebration's quarter speed would stretch it to 12 s.
void CanvesHandling::NextClickFunForNew() {
    level::setActive(loading, true);
    // The deadline is a point in time, not a length: pressed at 50 s on the unscaled clock, the
    // load is due at 53 s.
    startRoutine(LoadNextAfterRealSeconds(world().time().unscaledTime + kNextLevelDelay), "LoadNextAfterRealSeconds");
}

// Looks at the clock once a frame and loads on the first frame that reaches the deadline. The
// tolerance of 1e-6 keeps a rounding error from costing one more frame.
rt::Routine CanvesHandling::LoadNextAfterRealSeconds(double due) {
    while (world().time().unscaledTime < due - 1e-6) co_await rt::NextFrame{};
    FunctionLoadScene();
}

void CanvesHandling::restart() {
    // Both statics are set before the load, as the new scene's components can only find them
    // there.
    ForFree = true;
    LevelSelectionNewWorking::LevelIs = SaveUnLockStatusForRestart;
    world().loadScene(kThisScene);
}

void CanvesHandling::homeAfterComplete() {
    // Unlike home, this hands the level number, already advanced by the finish, to the unlock
    // status before leaving.
    raiseUnlockStatus(world().prefs(), LevelSelectionNewWorking::LevelIs);
    world().loadScene(kMenuScene);
}

// Any level can come, unlocked or not.
void CanvesHandling::RandomFun() {
    // The number replaces the level the finish had set, and the load follows at once, without the
    // wait "Next" has.
    LevelSelectionNewWorking::LevelIs = world().random().range(0, kRandomLevels);
    rt::Log::info("Your Number This Time Is : " + std::to_string(LevelSelectionNewWorking::LevelIs));
    level::setActive(loading, true);
    world().loadScene(kThisScene);
}

// Counterpart of resume: what is switched here is switched back there, so a change to one needs
// the same in the other.
void CanvesHandling::pause() {
    world().time().timeScale = 0.0f;
    level::setActive(TouchControlsOff, false);
    showPanel(kPausePanel, true);
    showPanel(kPlayPanel, false);
    showMobileUI(false);
    SetOffAllAudio::AudioBool = true;
}

void CanvesHandling::resume() {
    world().time().timeScale = 1.0f;
    level::setActive(TouchControlsOff, true);
    SetOffAllAudio::AudioBool = false;
    showMobileUI(true);
    showPanel(kPausePanel, false);
    showPanel(kPlayPanel, true);
}

void CanvesHandling::switchCamera() {
    // The flag is flipped first because CallCam derives both camera indexes from it.
    CameraBool = !CameraBool;
    rt::Log::info(std::string("CameraBool: ") + (CameraBool ? "True" : "False"));
    CallCam();
}

// The camera going off is switched first.
void CanvesHandling::CallCam() {
    // With CameraBool false, element 0 goes on and element 1 off; with true, the reverse. An
    // element missing from the list is skipped.
    const int on = CameraBool ? 1 : 0;
    if (level::hasEntry(Cameras, 1 - on)) level::setActive(Cameras[1 - on], false);
    if (level::hasEntry(Cameras, on)) level::setActive(Cameras[on], true);
}

// The coins of the crashed attempt are in "TotalCoins" already; the new attempt counts afresh.
void CanvesHandling::resumeGame() {
    // Continues in the same scene, so TimeIs is not reset and the clock carries on from the
    // crashed attempt. CountCheckPointClick grows by one per use until start clears it.
    level::setActive(TouchControlsOff, true);
    CoinAder::CoinAdding = 0;
    ++CountCheckPointClick;
    Checkpoint::Reset();
    showPanel(kPlayPanel, true);
    SetOffAllAudio::AudioBool = false;
    // The reference itself is checked too, because the transform is reached through it directly
    // here and not by way of level::setActive.
    if (level::hasEntry(CanvesHandl, kFailPanel) && CanvesHandl[kFailPanel]) {
        CanvesHandl[kFailPanel]->transform().setLocalScale(rt::Vec3(kHiddenScale));
    }
}

void CanvesHandling::FunctionLoadScene() { world().loadScene(kThisScene); }

void CanvesHandling::MessageOff() { level::setActive(message, false); }

void CanvesHandling::AdManager_rewardedVideoEventHandler(const std::string& eventName, const std::string&) {
    rt::Log::info("Event: " + eventName);
}

// The enum value is the index into CanvesHandl, so the list's order must match the enum. A list
// that is too short is ignored.
void CanvesHandling::showPanel(Panel panel, bool on) {
    if (level::hasEntry(CanvesHandl, panel)) level::setActive(CanvesHandl[panel], on);
}

void CanvesHandling::showMobileUI(bool on) {
    for (const auto& group : MobileUI) level::setActive(group, on);
}

RT_REGISTER_COMPONENT(CanvesHandling)

/*
 * Answers the main menu's buttons by showing or hiding panels, opening links, changing scene or
 * switching the music. The music setting is saved as 1 or 0: `start` reads it, and `SoundOn` and
 * `SoundOff` write it. The sound manager is fetched at each use and may be absent; the menu is
 * then silent, but its panels and the saved setting still change.
 */
#include "screens/MainMenuControler.h"

#include "audio/SoundManager.h"
#include "common/LevelArrays.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace {
using level::setActive;

// May return null, so each caller tests the result before using it.
SoundManager* music() { return SoundManager::Instance.get(); }

void playClick() {
    if (SoundManager* manager = music()) manager->ButtonSound();
}
}  // namespace

void MainMenuControler::describe(rt::ClassBuilder<MainMenuControler>& c) {
    using M = MainMenuControler;
    c.field("Exit", &M::Exit)
        .field("onbutton", &M::onbutton)
        .field("offbutton", &M::offbutton)
        .field("credit", &M::credit)
        .field("loading", &M::loading);
    c.method("OnExit", &M::OnExit)
        .method("OnYes", &M::OnYes)
        .method("OnNo", &M::OnNo)
        .method("OnPlay", &M::OnPlay)
        .method("OnCredit", &M::OnCredit)
        .method("OnCreditback", &M::OnCreditback)
        .method("OnMoreApps", &M::OnMoreApps)
        .method("OnIcon1", &M::OnIcon1)
        .method("OnIcon2", &M::OnIcon2)
        .method("OnIcon3", &M::OnIcon3)
        .method("OnRateUs", &M::OnRateUs)
        .method("SoundOn", &M::SoundOn)
        .method("SoundOff", &M::SoundOff);
}

// The switch shows "on" whatever "sound" holds: with the music stored off the menu opens silent
// with the on button showing.
void MainMenuControler::start() {
    world().setKeepScreenAwake(true);
    // The default of 1 makes the music play on a first run, before anything is saved; a stored 0
    // skips it.
    if (world().prefs().getInt(keys::sound, 1) == 1) {
        if (SoundManager* manager = music()) manager->StartGamePlaySound();
    }
    setActive(onbutton, true);
    setActive(offbutton, false);
}

// Quitting takes two presses: this only opens the dialog, `OnYes` ends the game and `OnNo` closes
// the dialog again.
void MainMenuControler::OnExit() {
    playClick();
    setActive(Exit, true);
}

void MainMenuControler::OnYes() {
    playClick();
    world().quit();
}

void MainMenuControler::OnNo() {
    playClick();
    setActive(Exit, false);
}

void MainMenuControler::OnPlay() {
    playClick();
    // The overlay goes up before the load is requested, to cover the menu until the next scene
    // takes over.
    setActive(loading, true);
    world().loadScene("VehicleSelection");
}

void MainMenuControler::OnCredit() {
    playClick();
    setActive(credit, true);
}

void MainMenuControler::OnCreditback() {
    playClick();
    setActive(credit, false);
}

// These handlers differ only in the link name, which is passed on to the platform services as it
// is.
void MainMenuControler::OnMoreApps() { openLinkAfterClick("storeSearch"); }
void MainMenuControler::OnIcon1() { openLinkAfterClick("otherGame1"); }
void MainMenuControler::OnIcon2() { openLinkAfterClick("otherGame2"); }
void MainMenuControler::OnIcon3() { openLinkAfterClick("otherGame3"); }
void MainMenuControler::OnRateUs() { openLinkAfterClick("rateMainMenu"); }

void MainMenuControler::openLinkAfterClick(const char* link) {
    playClick();
    world().services().openLink(link);
}

// Plays no click, unlike the other buttons. The switch and the saved value change even without a
// sound manager, so the choice still holds at the next `start`.
void MainMenuControler::SoundOn() {
    if (SoundManager* manager = music()) manager->StartGamePlaySound();
    setActive(offbutton, false);
    setActive(onbutton, true);
    world().prefs().setInt(keys::sound, 1);
}

// The mirror of `SoundOn`: the 0 saved here is what keeps `start` from playing the music next
// time.
void MainMenuControler::SoundOff() {
    if (SoundManager* manager = music()) manager->StopGamePlaySound();
    setActive(offbutton, true);
    setActive(onbutton, false);
    world().prefs().setInt(keys::sound, 0);
}

RT_REGISTER_COMPONENT(MainMenuControler)

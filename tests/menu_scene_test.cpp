// The shipped first screen, played as a finger plays it: every press is a touch at the centre of
// the button as laid out on a 1280 x 720 screen, so a panel that covers another, a lock over a
// level or a greyed-out button stops it just as it stops the player.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FingerTaps.h"
#include "audio/SoundManager.h"
#include "persistence/SavedKeys.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "services/AdsManager.h"
#include "services/um_AdsController.h"

namespace {

// Plays the shipped main menu through simulated touches and checks which panels show, what is
// stored and which scene is asked for. A test opens the scene with openMenu, presses buttons by
// object name, then reads the outcome from the preferences, from the controllers' static fields
// and from what is on the screen. Preferences that the menu needs at its start are set before it
// is opened. SetUp runs once for a test, so loops whose rounds need a fresh start reset the static
// fields and ask for the shipped assets again themselves.
class MenuSceneTest : public FingerTaps {
protected:
    // Names TestWorld::SetUp directly, so a SetUp given to FingerTaps would be skipped here. The
    // base goes first, since it prepares what the rest of the fixture works on.
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
    }

    // Past the splash, which takes every touch while it shows.
    void openMenu() {
        openMenuAtLaunch();
        seconds(1.6f);
    }
    // Leaves the menu one frame old with the splash still up. The ASSERT ends only this helper
    // when the load fails; the calling test runs on and fails at its later checks.
    void openMenuAtLaunch() {
        ASSERT_TRUE(world->loadSceneNow("MainMenu"));
        frames(1);
    }
    // The loading overlay's interstitial, once loaded, comes up as the overlay starts, and the
    // game stands still under it; a test closes it as the player would, then the waits run.
    void closeAnyAd() {
        // The close button's presence is the sign that an ad is up; without one the call does
        // nothing, so tests need not know whether an ad had loaded.
        if (world->find("Ad Placeholder Close")) press("Ad Placeholder Close");
    }
    // The frame has to come first: the ad appears only once the overlay has started, so looking
    // for it straight after the press would miss it, and the waits that follow would pass with the
    // game standing still.
    void pastTheOverlaysAd() {
        frames(1);
        closeAnyAd();
    }

    // Loads are carried out at the end of the frame; another helper's scene may not load yet,
    // and then its refusal names it.
    bool sceneReached(const std::string& scene) { return world->sceneName() == scene || loadAsked(logLines(), scene); }

    rt::PreferenceStore& prefs() { return world->prefs(); }
};

// Uses openMenuAtLaunch, since openMenu would already have waited the splash out.
TEST_F(MenuSceneTest, OpensOnTheMainPanelBehindAShortSilentSplash) {
    openMenuAtLaunch();
    EXPECT_TRUE(shown("Main Panel"));
    for (const char* hidden : {"Mode Selection Panel", "Garage Panel", "Garage 3D", "Quit Panel", "Loading",
                               "Credits Panel", "Bike Levels Panel", "Car Levels Panel", "Stunt Levels Panel"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    EXPECT_TRUE(shown("Splash"));
    // Play is shown beneath the splash, yet the touch reaches no button, so tap returns null.
    EXPECT_EQ(tap("Play"), nullptr);
    // Silence comes from the listener's volume, which goes from 0 to 1 once the splash has gone.
    EXPECT_EQ(world->audio().listenerVolume, 0.0f);
    seconds(1.6f);
    EXPECT_FALSE(shown("Splash"));
    EXPECT_EQ(world->audio().listenerVolume, 1.0f);

    // First launch: music on, its switch showing "on".
    ASSERT_TRUE(SoundManager::Instance);
    const rt::AudioSource* music = SoundManager::Instance->audio_source.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(shown("Music On"));
    EXPECT_FALSE(shown("Music Off"));
}

// One row of the level test. The stored status counts from 0 and is the index of the last open
// level: 4 opens levels 1 to 5, so level 5 takes the touch with index 4 and level 6 is still
// locked.
struct LevelPick {
    const char* mode;  // the card on the mode panel
    const char* panel;
    int unlocked;             // stored "unlockstatus"
    const char* openLevel;    // the last open one
    const char* lockedLevel;  // the first locked one
    const char* scene;
    int index;  // the level the scene is to read
};

TEST_F(MenuSceneTest, AnOpenLevelStartsItsSceneThreeSecondsLaterAndALockedOneTakesNoTouch) {
    const LevelPick picks[] = {
        {"Env02", "Bike Levels Panel", 0, "Bike Level 1", "Bike Level 2", "CarStuntGame", 0},
        {"Env02", "Bike Levels Panel", 4, "Bike Level 5", "Bike Level 6", "CarStuntGame", 4},
        {"Env01", "Car Levels Panel", 0, "Car Level 1", "Car Level 2", "GamePlay", 0},
        {"Env01", "Car Levels Panel", 6, "Car Level 7", "Car Level 8", "GamePlay", 6},
        {"LevelMode", "Stunt Levels Panel", 2, "Stunt Level 3", "Stunt Level 4", "CarStuntGame", 2},
    };
    for (const LevelPick& pick : picks) {
        SCOPED_TRACE(std::string(pick.mode) + " " + pick.openLevel);
        // Without the reset, the mode and level chosen in the round before would still be in the
        // static fields, and a press that stored nothing could pass.
        rt::StaticFields::resetAll();
        useShippedAssets();
        // Written before the scene loads, so the menu finds it when it sets up its locks.
        prefs().setInt(keys::unlockstatus, pick.unlocked);
        openMenu();
        press("Play");
        press(pick.mode);
        EXPECT_EQ(CanvesController::ModeSelection, pick.mode);
        ASSERT_TRUE(shown(pick.panel));

        // A locked level must neither take the touch nor, a frame later, have started the loading
        // overlay.
        EXPECT_EQ(tap(pick.lockedLevel), nullptr);
        frames(1);
        EXPECT_FALSE(shown("Loading"));

        press(pick.openLevel);
        EXPECT_TRUE(shown("Loading"));
        // The car levels hand their index to GamePlay through LevelIsMonster; the bike and stunt
        // levels share LevelIs, both being played in CarStuntGame.
        const int stored = std::string(pick.scene) == "GamePlay" ? LevelSelectionEnv01::LevelIsMonster
                                                                 : LevelSelectionNewWorking::LevelIs;
        EXPECT_EQ(stored, pick.index);
        // The lines are dropped on purpose: sceneReached also accepts a load request found in the
        // log, so one from before the press must not count.
        logLines();
        pastTheOverlaysAd();
        // The two waits close in on the three seconds from both sides: nothing may be asked for
        // after 2.8 s, and the scene must be by 3.2 s.
        seconds(2.8f);
        EXPECT_FALSE(sceneReached(pick.scene));
        seconds(0.4f);
        EXPECT_TRUE(sceneReached(pick.scene));
    }
}

// A finished level's button shows the best time kept for it under its number; the others show
// the number alone.
TEST_F(MenuSceneTest, FinishedLevelsShowTheirBestTimeOnTheirButtons) {
    // The level counts from 0 while the button names count from 1, so level 2 belongs to "Bike
    // Level 3". The other button is on the same panel and has no time stored.
    const struct {
        const char* mode;
        int level;  // from 0
        const char* finished;
        const char* other;
    } panels[] = {
        {"Env02", 2, "Bike Level 3", "Bike Level 2"},
        {"Env01", 0, "Car Level 1", "Car Level 2"},
        {"LevelMode", 1, "Stunt Level 2", "Stunt Level 1"},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.mode);
        rt::StaticFields::resetAll();
        useShippedAssets();
        // Opens levels 1 to 6, which takes in each button the table names.
        prefs().setInt(keys::unlockstatus, 5);
        // The time is kept per mode and level. 42.26 is chosen to show the rounding to one
        // decimal: the button reads 42.3.
        prefs().setFloat(keys::bestTime(p.mode, p.level), 42.26f);
        openMenu();
        press("Play");
        press(p.mode);
        // Reads the text of the button's child named "Label". The chain has no null checks, so a
        // button without that child or its Text would crash the test instead of failing it.
        const auto caption = [this](const char* button) {
            return named(button)->transform().find("Label")->object().getComponent<rt::Text>()->text;
        };
        EXPECT_EQ(caption(p.finished), std::to_string(p.level + 1) + "\n42.3 s");
        // The expected number is whatever follows the last space of the button's name: "Bike Level
        // 2" gives "2", with no second line.
        EXPECT_EQ(caption(p.other), std::string(p.other).substr(std::string(p.other).rfind(' ') + 1));
    }
}

// With a status of 15 the menu itself writes "OK" under allUnlock as it opens. That flag is what
// matters for the cars: by the status alone the last open level would be number 16, yet level 21
// must be open too.
TEST_F(MenuSceneTest, EveryPanelLevelOpensOnceAllAreDone) {
    prefs().setInt(keys::unlockstatus, 15);
    openMenu();
    EXPECT_EQ(prefs().getString(keys::allUnlock, ""), "OK");
    press("Play");
    press("Env01");
    ASSERT_TRUE(shown("Car Levels Panel"));
    EXPECT_TRUE(named("Car Level 21")->getComponent<rt::Button>()->interactable);
    // The tab goes straight from one level panel to the other, without passing through the mode
    // panel, and must hide the one it leaves.
    press("Env02 Tab");
    ASSERT_TRUE(shown("Bike Levels Panel"));
    EXPECT_FALSE(shown("Car Levels Panel"));
    press("Bike Level 15");
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 14);
}

TEST_F(MenuSceneTest, FreeRideStartsTheStuntSceneTwoSecondsLater) {
    for (const char* card : {"FreeMode", "Random"}) {
        SCOPED_TRACE(card);
        rt::StaticFields::resetAll();
        useShippedAssets();
        // A value outside 0 to 2, so that the check after the press can tell a fresh random pick
        // from no pick at all.
        CanvesController::RandomFreeMode = -1;
        openMenu();
        press("Play");
        press(card);
        EXPECT_EQ(CanvesController::ModeSelection, "FreeMode");
        EXPECT_TRUE(shown("Loading"));
        const bool shuffled = std::string(card) == "Random";
        // Compares two truths: "Random" must have drawn 0, 1 or 2, while "FreeMode" must have left
        // the number out of that range. Both cards store the same mode name.
        EXPECT_EQ(CanvesController::RandomFreeMode >= 0 && CanvesController::RandomFreeMode <= 2, shuffled);
        logLines();
        pastTheOverlaysAd();
        // Brackets the two seconds as the level test does its three: not yet at 1.8 s, asked for
        // by 2.2 s.
        seconds(1.8f);
        EXPECT_FALSE(sceneReached("CarStuntGame"));
        seconds(0.4f);
        EXPECT_TRUE(sceneReached("CarStuntGame"));
    }
}

TEST_F(MenuSceneTest, EachPanelOpenedIsClosedOnTheWayBackAndATabShowsItsPanelAlone) {
    // Each way is a list of presses and the exact set of panels left showing. Going over to the
    // bikes by tab keeps the mode panel on with them, whereas the stunt tab leaves its panel
    // alone.
    const struct {
        std::vector<const char*> presses;
        std::vector<std::string> on;  // the panels on the screen afterwards
    } ways[] = {
        {{"Play", "Env02", "Home"}, {"Main Panel"}},
        {{"Play", "Env02", "Env01 Tab", "Home"}, {"Main Panel"}},
        {{"Play", "Env01", "LevelMode Tab"}, {"Stunt Levels Panel"}},
        {{"Play", "Env01", "Env02 Tab"}, {"Mode Selection Panel", "Bike Levels Panel"}},
        {{"Play", "LevelMode", "BackLevelSelec"}, {"Mode Selection Panel"}},
        {{"Play", "Env02", "Home", "Play"}, {"Mode Selection Panel"}},
        {{"Play", "Env02", "Home", "Garage", "BackGarage"}, {"Main Panel"}},
    };
    // The order matters: the shown panels are collected in this order and compared as a list, so
    // the expected lists above must follow it too.
    const char* const panels[] = {"Main Panel",        "Mode Selection Panel", "Car Levels Panel",
                                  "Bike Levels Panel", "Stunt Levels Panel",   "Garage Panel"};
    for (const auto& way : ways) {
        std::string trace;
        // The loop variable hides the press helper inside this loop, which only builds the trace
        // text.
        for (const char* press : way.presses) trace += std::string(press) + " > ";
        SCOPED_TRACE(trace);
        // The scene is loaded anew for each way, but the static fields are not reset, so a way
        // must also work after the ones before it.
        openMenu();
        for (const char* button : way.presses) {
            press(button);
            // When a press brings up the loading overlay, it is waited out before the next press,
            // which it would otherwise cover. It must be gone after 3.1 s.
            if (shown("Loading")) {
                pastTheOverlaysAd();
                seconds(3.1f);
                EXPECT_FALSE(shown("Loading"));
            }
        }
        std::vector<std::string> on;
        for (const char* panel : panels) {
            if (shown(panel)) on.push_back(panel);
        }
        EXPECT_EQ(on, way.on);
    }
}

// One purchase attempt: the balance before, the message panel it brings up, the balance after, and
// whether the bike then belongs to the player.
struct Purchase {
    int coins;
    const char* shownAfter;
    int coinsAfter;
    bool owned;
};

// The rows sit on the edge of the price: 100 coins are just enough and leave 0, 160 leave 60, and
// 99 are refused and stay 99.
TEST_F(MenuSceneTest, TheBikeGarageSellsBikeTwoForAHundredCoins) {
    const Purchase cases[] = {
        {100, "Bike Bought", 0, true},
        {160, "Bike Bought", 60, true},
        {99, "Not Enough Coins", 99, false},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.coins);
        rt::StaticFields::resetAll();
        useShippedAssets();
        prefs().setInt(keys::TotalCoins, c.coins);
        openMenu();
        press("Garage");
        ASSERT_TRUE(shown("Garage 3D"));
        // The label puts a space before the number, so 160 coins read " 160".
        EXPECT_EQ(named("TotalCoins")->getComponent<rt::Text>()->text, " " + std::to_string(c.coins));
        EXPECT_TRUE(shown("Street Bike"));
        press("ButtonNext");
        // BikeNo counts from 0, so one step forward gives 1, the second bike. The model and the
        // card must both follow it.
        EXPECT_EQ(CanvesController::BikeNo, 1);
        EXPECT_TRUE(shown("Dirt Bike"));
        EXPECT_FALSE(shown("Street Bike"));
        EXPECT_TRUE(shown("Bike Card 2"));
        EXPECT_TRUE(shown("Lock Two"));
        EXPECT_FALSE(shown("OKTwo"));

        press("BuyButtonTwo");
        EXPECT_TRUE(shown(c.shownAfter));
        // The fallback of -1 keeps a missing entry from passing for a balance of 0. The same holds
        // for the other reads with -1.
        EXPECT_EQ(prefs().getInt(keys::TotalCoins, -1), c.coinsAfter);
        // Buying swaps the two buttons: OK appears and Buy goes, while a refused purchase leaves
        // Buy in place.
        EXPECT_EQ(shown("OKTwo"), c.owned);
        EXPECT_EQ(shown("BuyButtonTwo"), !c.owned);
        // The message panel closes by itself within about two seconds, whichever of the two it
        // was.
        seconds(2.1f);
        EXPECT_FALSE(shown(c.shownAfter));
        // Without the bike there is no OK button to press, so the 99 coin round ends here with the
        // garage still open.
        if (!c.owned) continue;
        press("OKTwo");
        EXPECT_EQ(prefs().getInt(keys::BikeIs, -1), 1);
        EXPECT_TRUE(shown("Main Panel"));
        EXPECT_FALSE(shown("Garage 3D"));
    }
}

TEST_F(MenuSceneTest, BikeThreeCostsTwoHundredAndFiftyAndTheArrowsWalkTheBikes) {
    prefs().setInt(keys::TotalCoins, 250);
    openMenu();
    press("Garage");
    // Going back from the first bike stays on it; the arrows do not wrap round to the last.
    press("ButtonBack");
    EXPECT_EQ(CanvesController::BikeNo, 0);
    press("ButtonNext");
    press("ButtonNext");
    EXPECT_TRUE(shown("Racer Bike"));
    press("BuyButtonThree");
    EXPECT_EQ(prefs().getInt(keys::TotalCoins, -1), 0);
    // Ownership is stored as a string of its own for this bike, not as a number or a flag.
    EXPECT_EQ(prefs().getString(keys::BikeNoThree, ""), "TrueThree");
    // Lets the purchase message go away before OK is touched.
    seconds(2.1f);
    press("OKThree");
    EXPECT_EQ(prefs().getInt(keys::BikeIs, -1), 2);
}

// Each button leads to another scene. Only the request has to be seen, since sceneReached accepts
// a load that was asked for as well as one that was carried out.
TEST_F(MenuSceneTest, TheOtherFamiliesAreOneTapAway) {
    const std::tuple<const char*, const char*> entries[] = {
        {"Coin Store", "VehicleSelection"},
        {"BackLevelMode", "Vehical SelectionExport"},
    };
    for (const auto& [button, scene] : entries) {
        SCOPED_TRACE(button);
        rt::StaticFields::resetAll();
        useShippedAssets();
        openMenu();
        logLines();
        rt::Button* pressed = tap(button);
        ASSERT_NE(pressed, nullptr);
        frames(1);
        EXPECT_TRUE(sceneReached(scene));
    }
}

TEST_F(MenuSceneTest, TheQuitDialogAsksFirst) {
    openMenu();
    press("Quit");
    EXPECT_TRUE(shown("Quit Panel"));
    EXPECT_FALSE(shown("Main Panel"));
    press("No");
    EXPECT_FALSE(shown("Quit Panel"));
    EXPECT_TRUE(shown("Main Panel"));
    // Opening the dialog and answering No must leave no quit request behind, or the check after
    // Yes would prove nothing.
    EXPECT_FALSE(world->quitRequested());
    press("Quit");
    press("Yes");
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(MenuSceneTest, TheMusicSwitchIsStoredAndTheSoundSwitchIsNot) {
    openMenu();
    // Each switch is named after the state it shows, so pressing "Music On" turns the music off
    // and stores 0, and "Music Off" then takes its place to turn it on again.
    press("Music On");
    EXPECT_EQ(prefs().getInt(keys::sound, -1), 0);
    EXPECT_FALSE(SoundManager::Instance->audio_source->isPlaying());
    press("Music Off");
    EXPECT_EQ(prefs().getInt(keys::sound, -1), 1);
    EXPECT_TRUE(SoundManager::Instance->audio_source->isPlaying());

    // The sound switch acts on the main camera's audio source by disabling and enabling the
    // component; one button does both.
    const rt::AudioSource* idle = world->find("Main Camera")->getComponent<rt::AudioSource>();
    press("Sound");
    EXPECT_FALSE(idle->enabled());
    press("Sound");
    EXPECT_TRUE(idle->enabled());
}

TEST_F(MenuSceneTest, CreditsOpenTheLinksAndCloseAgain) {
    openMenu();
    press("Credits");
    ASSERT_TRUE(shown("Credits Panel"));
    // The links are pressed one after another without opening the panel again, so following a link
    // must leave the credits up.
    for (const char* link : {"OnIcon1", "OnIcon2", "OnIcon3", "OnMoreApps", "OnRateUs"}) press(link);
    press("OnCreditback");
    EXPECT_FALSE(shown("Credits Panel"));
    EXPECT_TRUE(shown("Main Panel"));
}

// Services are compared by address: after two more loads of the menu, the instances must be the
// very objects of the first visit, not equal replacements.
TEST_F(MenuSceneTest, VisitingTheMenuAgainKeepsOneOfEachService) {
    openMenu();
    seconds(0.5f);
    const AdsManager* ads = AdsManager::instance.get();
    const um_AdsController* controller = um_AdsController::Instance.get();
    const SoundManager* sound = SoundManager::Instance.get();
    ASSERT_TRUE(ads && controller && sound);
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(world->loadSceneNow("MainMenu"));
        frames(2);
    }
    EXPECT_EQ(AdsManager::instance.get(), ads);
    EXPECT_EQ(um_AdsController::Instance.get(), controller);
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    for (const char* service : {"Ads", "Sound Manager"}) {
        int live = 0;
        // Objects already marked for destruction may still be in the list, so a duplicate that has
        // given way to the first one is not counted.
        for (const auto& o : world->objects()) live += o->name() == service && !o->isDestroying();
        EXPECT_EQ(live, 1) << service;
    }
}

// Every handler the menus offer is bound to a button of the shipped scene, and no button is dead.
TEST_F(MenuSceneTest, EveryMenuHandlerHasAButton) {
    openMenu();
    // Holds each binding as "Type.method", followed by a space and the argument when that is a
    // string, for example "CanvesController.ButtonController Play".
    std::set<std::string> bound;
    for (const auto& o : world->objects()) {
        if (o->survivesLoads()) continue;  // the ads' own screens
        for (const rt::Button* b : o->getComponents<rt::Button>()) {
            EXPECT_FALSE(b->onClick.empty()) << o->name() << " does nothing";
            for (const rt::MethodBinding& call : b->onClick) {
                std::string what = call.type->name + "." + call.method->name;
                // Arguments of other types are left out, so buttons that differ only in such an
                // argument fall together into one entry of the set.
                if (const std::string* arg = std::get_if<std::string>(&call.arg)) what += " " + *arg;
                bound.insert(what);
            }
        }
    }
    std::vector<std::string> wanted = {"LevelSelectionEnv01.BtnController",
                                       "LevelSelectionNewWorking.BtnControllerSelection",
                                       "LevelSelectionScript.BtnControllerSelection"};
    for (const char* name :
         {"Play",         "Garage",         "Quit",           "Yes",           "No",         "FreeMode",   "LevelMode",
          "Env01",        "Env02",          "BackLevelSelec", "BackLevelMode", "BackGarage", "ButtonNext", "ButtonBack",
          "BuyButtonTwo", "BuyButtonThree", "OKOne",          "OKTwo",         "OKThree",    "MoreApps",   "Rate",
          "Sound",        "FaceBook",       "Random"}) {
        wanted.push_back(std::string("CanvesController.ButtonController ") + name);
    }
    for (const char* name : {"OnExit", "OnYes", "OnNo", "OnPlay", "OnCredit", "OnCreditback", "OnMoreApps", "OnIcon1",
                             "OnIcon2", "OnIcon3", "OnRateUs", "SoundOn", "SoundOff"}) {
        wanted.push_back(std::string("MainMenuControler.") + name);
    }
    // Checked in one direction only: a binding that is not in the wanted list does not fail the
    // test, so a new handler has to be added there to be covered.
    for (const std::string& handler : wanted) EXPECT_TRUE(bound.count(handler)) << handler << " has no button";
}

}  // namespace

namespace {

// The settings screen: the graphics choice is saved, and the chosen one's button is pressed in.
TEST_F(MenuSceneTest, SettingsSwitchTheGraphicsBetweenHighAndLowInTheSavedGame) {
    openMenu();
    ASSERT_NE(tap("Settings"), nullptr);
    frames(1);
    EXPECT_TRUE(shown("Settings Panel"));
    EXPECT_EQ(world->find("Current")->getComponent<rt::Text>()->text, "Graphics: High");
    // The menu starts on High, so each of the three choices is a real change, and Low is tried
    // both from the start and after a change back.
    for (const char* choice : {"Low", "High", "Low"}) {
        SCOPED_TRACE(choice);
        ASSERT_NE(tap(choice), nullptr);
        frames(1);
        EXPECT_EQ(prefs().getString("GraphicsQuality"), choice);
        EXPECT_EQ(world->find("Current")->getComponent<rt::Text>()->text, std::string("Graphics: ") + choice);
        // "Pressed in" means no longer interactable: the current choice takes no touch, and the
        // other one must become available again.
        EXPECT_FALSE(world->find(choice)->getComponent<rt::Button>()->interactable);
        // Wrapped in std::string so that the texts are compared; comparing the two pointers would
        // say nothing about their contents.
        const char* other = std::string(choice) == "Low" ? "High" : "Low";
        EXPECT_TRUE(world->find(other)->getComponent<rt::Button>()->interactable);
    }
    ASSERT_NE(tap("OnSettingsBack"), nullptr);
    frames(1);
    EXPECT_FALSE(shown("Settings Panel"));
    EXPECT_TRUE(shown("Main Panel"));
}

}  // namespace

namespace {

TEST_F(MenuSceneTest, TheMainPanelShowsTheCoinBalanceAsItIsBanked) {
    prefs().setInt("TotalCoins", 350);
    openMenu();
    EXPECT_TRUE(shown("Coin Balance"));
    EXPECT_EQ(world->find("Coin Count")->getComponent<rt::Text>()->text, "350");
    prefs().setInt("TotalCoins", 400);  // a purchase or a level's coins, banked elsewhere
    // The panel stays open while the balance changes beneath it, so the label has to follow the
    // stored value by itself within a frame.
    frames(1);
    EXPECT_EQ(world->find("Coin Count")->getComponent<rt::Text>()->text, "400");
}

}  // namespace

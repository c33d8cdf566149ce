// The panels of "GamePlay" pressed through their bindings, and what both gameplay scenes share:
// "HomeCom" only ever raises the stored progress.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation/ScriptDriver.h"
#include "audio/SetOffAllAudio.h"
#include "level/CoinAder.h"
#include "panels_scenes.h"
#include "persistence/SavedKeys.h"
#include "platform/ads/OfflineAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "screens/UIManager.h"

namespace {

// Opens the gameplay scenes, presses their panel buttons and checks what is left behind in the
// shared state: time scale, audio listener, stored progress, static level numbers and the loaded
// scene. The statics outlive a scene load, so the start level is set before the scene opens and
// its manager remembers it for a restart. Weak references to the old panels tell a real reload
// from a scene that merely kept its name. Log lines from opening are drained, so a test sees only
// its own.
class GamePlayPanels : public panels::PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        LevelSelectionEnv01::LevelIsMonster = kStartLevel;
        open("GamePlay");
        logLines();
    }
    // Looked up at each call, because a reload destroys the old manager and a stored reference
    // would dangle.
    UIManager& manager() const { return *obj("Panels").getComponent<UIManager>(); }

    static constexpr int kStartLevel = 2;
};

TEST_F(GamePlayPanels, StartUnpausesTheListenerClearsTheAttemptAndKeepsTheLevel) {
    // Everything is dirtied first and the scene opened again, since values that were already at
    // their defaults would prove nothing. The level number is the exception: it must come through
    // as 7.
    world->audio().listenerVolume = 0.0f;
    world->audio().listenerPaused = true;
    CoinAder::CoinAdding = 300;
    SetOffAllAudio::AudioBool = true;
    LevelSelectionEnv01::LevelIsMonster = 7;
    open("GamePlay");
    EXPECT_EQ(world->audio().listenerVolume, 1.0f);
    EXPECT_FALSE(world->audio().listenerPaused);
    EXPECT_TRUE(isOn("Start Animation"));
    EXPECT_EQ(CoinAder::CoinAdding, 0);
    EXPECT_FALSE(SetOffAllAudio::AudioBool);
    EXPECT_EQ(manager().SaveUnLockStatusForRestart, 7);

    // The label follows the static counter by itself; changing the number and running one frame is
    // enough.
    CoinAder::CoinAdding = 150;
    frames(1);
    EXPECT_EQ(text("Coin Label"), "150");
}

TEST_F(GamePlayPanels, RestartAfterACompletionReplaysTheLevelTheSceneStartedWith) {
    // The level now reads 3 while the manager still holds the 2 it saw at the start, so the
    // restart has to put the saved number back.
    LevelSelectionEnv01::LevelIsMonster = kStartLevel + 1;  // what the completion does
    obj("FailPanel").setActive(true);
    // The reference turns false once its object is destroyed. The scene's name is the same before
    // and after, so this is what proves the reload.
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    press("Restart Button");
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, kStartLevel);
    frames(2);  // the load, then the new scene's start
    EXPECT_FALSE(before);
    EXPECT_EQ(world->sceneName(), "GamePlay");
    EXPECT_EQ(manager().SaveUnLockStatusForRestart, kStartLevel);
}

TEST_F(GamePlayPanels, NextShowsTheLoadingOverlayAndReloadsThreeSecondsLater) {
    obj("CompletePanel").setActive(true);
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    press("Next Button");
    EXPECT_TRUE(isOn("Loading"));
    // 2.9 s and then 3.1 s bracket the three-second delay, so a load that comes too early fails as
    // surely as one that never comes.
    runGameSeconds(2.9);
    EXPECT_TRUE(before);
    runGameSeconds(0.2);
    EXPECT_FALSE(before);
    EXPECT_EQ(world->sceneName(), "GamePlay");
}

// Through the automation driver, as a scripted player presses them.
TEST_F(GamePlayPanels, PausePausesTheListenerInsteadOfMutingAndResumeUndoesIt) {
    std::ostringstream err;
    // Runs a script in a fresh driver on the same world and returns its answers, one JSON object
    // per output line. Failures in here are non-fatal checks because the fatal ones need a
    // function returning void.
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(automation::ScriptDriver(*world, out, err, kFrame).runScript(in), 0) << err.str();
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
        return answers;
    };
    const auto paused = run("press Pause Button\nframes 2\nget timescale\nget active PausePanel\n");
    // Four commands but three answers, as "frames" prints none. The count is fatal so that the
    // indexing below cannot run past the end.
    ASSERT_EQ(paused.size(), 3u);
    EXPECT_EQ(paused[0]["clicked"], true);
    EXPECT_EQ(paused[1]["value"], 0.0);
    EXPECT_EQ(paused[2]["value"], true);
    EXPECT_TRUE(world->audio().listenerPaused);
    EXPECT_EQ(world->audio().listenerVolume, 1.0f) << "this scene never mutes";
    EXPECT_FALSE(SetOffAllAudio::AudioBool);

    const auto resumed = run("press Resume Button\nget timescale\nget active PausePanel\n");
    ASSERT_EQ(resumed.size(), 3u);
    EXPECT_EQ(resumed[0]["clicked"], true);
    EXPECT_EQ(resumed[1]["value"], 1.0);
    EXPECT_EQ(resumed[2]["value"], false);
    EXPECT_FALSE(world->audio().listenerPaused);
}

TEST_F(GamePlayPanels, HomeFromThePauseRestoresTimeShowsAnInterstitialAndLeavesForTheGarage) {
    // This must come before "GamePlay" is opened: the interstitial needs time to load, and without
    // one ready Home would have nothing to show.
    ASSERT_TRUE(world->loadSceneNow("ads_manager"));  // the ads objects live on across loads
    runGameSeconds(1.5);                              // the interstitial has loaded
    open("GamePlay");
    press("Pause Button");
    press("Home Button");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(isOn("Loading"));
    // A cast to a reference throws if the world runs another ads service, so the test stops here
    // rather than reading a wrong object.
    auto& sdk = dynamic_cast<rt::OfflineAds&>(world->services().ads());
    EXPECT_EQ(sdk.shows(rt::AdFormat::Interstitial), 1);
    frames(1);
    // The change of scene is already requested but waits for the ad to close; one frame after
    // closing, the garage is loaded.
    EXPECT_EQ(world->sceneName(), "GamePlay") << "the game stands still under the ad";
    sdk.closeShownAd();
    frames(1);
    EXPECT_EQ(world->sceneName(), "Vehical SelectionExport");
}

TEST_F(GamePlayPanels, NamesWithoutAnEntryAndChangeDoNothing) {
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    obj("PausePanel").setActive(true);
    press("Change Button");
    // Names are matched exactly: a different case or a trailing space is enough to make one
    // unknown, and unknown names must leave time, panels, level and scene alone.
    for (const char* name : {"", "restart", "Camera", "Random", "HomeCom "}) manager().ButtonController(name);
    frames(1);
    EXPECT_TRUE(before);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(isOn("PausePanel"));
    EXPECT_FALSE(isOn("Loading"));
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, kStartLevel);
}

TEST_F(GamePlayPanels, OffGamePlayHidesThePlayPanelsOnceAFailOrCompletionPanelIsUp) {
    for (const char* panel : {"FailPanel", "CompletePanel"}) {
        SCOPED_TRACE(panel);
        // Reopened for each panel, because hiding works once per scene and the first round has
        // used it up.
        open("GamePlay");
        logLines();
        manager().OffGamePlay();
        EXPECT_TRUE(isOn("GamePlay01")) << "no panel up yet";
        // A call with no end panel up must not spend that one chance; the flag stays true until
        // the panels have really been hidden.
        EXPECT_TRUE(manager().thisgameplayfalse);

        obj(panel).setActive(true);
        manager().OffGamePlay();
        EXPECT_FALSE(isOn("GamePlay01"));
        EXPECT_FALSE(isOn("GamePlay02"));
        // Switched back on by hand, so that a third call that hid it again would be noticed.
        obj("GamePlay01").setActive(true);
        manager().OffGamePlay();
        EXPECT_TRUE(isOn("GamePlay01")) << "once per scene";
        // Three calls leave a single line, so the message is not repeated for calls that hide
        // nothing.
        EXPECT_EQ(logLines(), std::vector<std::string>{"In This Folder"});
    }
}

TEST_F(GamePlayPanels, ContinueOnTheCompletionPanelTakesTheLoadingOverlayAway) {
    obj("Loading").setActive(true);
    obj("CompletePanel").setActive(true);
    press("Continue Button");
    EXPECT_FALSE(isOn("Loading"));
}

// "HomeCom" in both gameplay scenes compares with the level number of "CarStuntGame".
TEST_F(GamePlayPanels, HomeComOnlyEverRaisesTheStoredProgress) {
    struct Scene {
        const char* name;
        const char* destination;
    };
    // The expected value is the larger of the two: stored 5 with level 2 stays 5, stored 2 with
    // level 5 becomes 5, and equal numbers, zero included, change nothing.
    struct Case {
        int stored, level, expected;
    };
    for (const Scene& scene : {Scene{"CarStuntGame", "MainMenu"}, Scene{"GamePlay", "Vehical SelectionExport"}}) {
        for (const Case& c : {Case{5, 2, 5}, Case{2, 5, 5}, Case{4, 4, 4}, Case{0, 0, 0}}) {
            SCOPED_TRACE(std::string(scene.name) + " stored " + std::to_string(c.stored) + " level " +
                         std::to_string(c.level));
            open(scene.name);
            // Written after the scene has opened, so that nothing done at its start can overwrite
            // the case's numbers.
            world->prefs().setInt(keys::unlockstatus, c.stored);
            LevelSelectionNewWorking::LevelIs = c.level;
            // 9 is larger than any number in the cases, so reading this static by mistake would
            // raise the progress to 9 and fail.
            LevelSelectionEnv01::LevelIsMonster = 9;  // never read by "HomeCom"
            // Turns on whatever panel holds the button, so the same lines serve both scenes
            // without naming it.
            obj("HomeCom Button").parent()->setActive(true);
            press("HomeCom Button");
            // Read before the next frame, in which the destination scene replaces this one.
            EXPECT_EQ(world->prefs().getInt(keys::unlockstatus), c.expected);
            frames(1);
            EXPECT_EQ(world->sceneName(), scene.destination);
        }
    }
}

}  // namespace

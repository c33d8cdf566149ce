// The panels of "CarStuntGame": the dispatcher's buttons pressed through their bindings, the timer
// and coin labels, the camera switch, and restarts from the last checkpoint after real crashes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/SetOffAllAudio.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "panels_scenes.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/CanvesHandling.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame where contacts count

// Each test starts in a freshly opened "CarStuntGame" that has already run one frame. The level,
// coin and restart counters are statics, so they carry over a scene load unless the scene's own
// start changes them.
class StuntPanels : public panels::PanelScene {
protected:
    // The level has to be set before the scene opens, because the scene's start copies it into
    // SaveUnLockStatusForRestart. The closing logLines() call discards what the start logged, so a
    // test that compares log lines sees only its own.
    void SetUp() override {
        PanelScene::SetUp();
        LevelSelectionNewWorking::LevelIs = kStartLevel;
        open("CarStuntGame");
        logLines();
    }
    // Looked up again on every call, because a scene load replaces the "Panels" object; a
    // reference kept across a reload would point into the old scene.
    CanvesHandling& handling() const { return *obj("Panels").getComponent<CanvesHandling>(); }

    // What "Pause" and "Resume" switch, read in one go.
    struct PauseState {
        float timeScale;
        bool touchControls, pausePanel, playPanel, steer, throttle, muted;
        // Memberwise comparison lets a single EXPECT_EQ cover all seven values. The tests fill
        // this struct by position, so reordering the fields would silently change what their
        // literals mean.
        bool operator==(const PauseState&) const = default;
    };
    PauseState pauseState() const {
        return {timeScale(),       isOn("TouchControlsCanvas"), isOn("PausePanel"),       isOn("GamePlayPanel"),
                isOn("Steer Pad"), isOn("Throttle Pad"),        SetOffAllAudio::AudioBool};
    }

    static constexpr int kStartLevel = 3;
};

// The fixture has already opened the scene once, so this test dirties the statics and opens it
// again. Level 6 differs from kStartLevel, so finding 6 proves that the second start read the
// current value.
TEST_F(StuntPanels, StartKeepsTheLevelAndClearsTheAttemptsCoinsAndCheckpointRestarts) {
    CoinAder::CoinAdding = 150;
    CanvesHandling::CountCheckPointClick = 2;
    LevelSelectionNewWorking::LevelIs = 6;
    open("CarStuntGame");
    const CanvesHandling& h = handling();
    EXPECT_EQ(h.SaveUnLockStatusForRestart, 6);
    EXPECT_EQ(CoinAder::CoinAdding, 0);
    EXPECT_EQ(CanvesHandling::CountCheckPointClick, 0);
    EXPECT_EQ(h.TouchControlsOff.get(), &obj("TouchControlsCanvas"));
    EXPECT_EQ(h.message.get(), &obj("vediomessage"));
    EXPECT_FALSE(isOn("vediomessage"));
}

// The label shows the integer part of a clock that begins at 1: 1 + 1.1 gives " 2", and 9 more
// seconds give about 11.1, hence " 11". The extra 0.1 keeps the reading clear of a whole-second
// boundary.
TEST_F(StuntPanels, TimerStartsAtOneAndStandsStillWhilePaused) {
    EXPECT_EQ(text("Timer Label"), " 1") << "a blank, then the integer part";
    runGameSeconds(1.1);
    EXPECT_EQ(text("Timer Label"), " 2");

    press("Pause Button");
    // Counted in frames because the game clock stands still at time scale 0, where
    // runGameSeconds() would loop forever.
    frames(200);
    EXPECT_EQ(text("Timer Label"), " 2");
    press("Resume Button");
    runGameSeconds(9.0);
    EXPECT_EQ(text("Timer Label"), " 11");
}

TEST_F(StuntPanels, CoinLabelsShowTheAttemptAndTheStoredTotalEveryFrame) {
    // The two amounts differ so that a label reading the wrong source shows up. The labels follow
    // only when a frame runs.
    CoinAder::CoinAdding = 250;
    world->prefs().setInt(keys::TotalCoins, 900);
    frames(1);
    EXPECT_EQ(text("Coin Label"), "250");
    EXPECT_EQ(text("Complete Coin Label"), "250");
    EXPECT_EQ(text("Total Coin Label"), "900");
}

// LevelIs is moved on to 4 while the running scene still remembers 3; the restart must put 3 back
// before the load, so that the new scene starts with it.
TEST_F(StuntPanels, RestartAfterAFinishReplaysTheLevelTheSceneStartedWith) {
    LevelSelectionNewWorking::LevelIs = kStartLevel + 1;  // what the finish does
    world->time().timeScale = 0.25f;
    // The reference turns false once its object is destroyed. The reloaded scene has the same name
    // and an object of the same name, so this is what tells a reload from no load at all.
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    press("Restart Button");
    EXPECT_TRUE(CanvesHandling::ForFree);
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, kStartLevel);
    EXPECT_EQ(timeScale(), 0.25f) << "the load leaves the time scale to the next scene";
    frames(2);  // the load, then the new scene's start
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(world->sceneName(), "CarStuntGame");
    EXPECT_EQ(handling().SaveUnLockStatusForRestart, kStartLevel);
}

TEST_F(StuntPanels, NextShowsTheLoadingOverlayAndLoadsThreeSecondsOfRealTimeLater) {
    world->time().timeScale = 0.25f;  // the finish celebration: game time runs at a quarter
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    press("Next Button");
    EXPECT_TRUE(isOn("Loading"));
    frames(174);  // 2.9 s
    EXPECT_TRUE(before);
    // 186 frames in all, about 3.1 s of real time but under 0.8 s of game time at a quarter speed,
    // so a wait measured on the game clock would still be running here.
    frames(12);
    EXPECT_FALSE(before);
    EXPECT_EQ(world->sceneName(), "CarStuntGame");
}

TEST_F(StuntPanels, PauseTwiceIsPauseOnceAndResumeUndoesIt) {
    const PauseState playing = pauseState();
    // In field order: time scale 1, touch controls on, pause panel off, play panel on, both pads
    // on, not muted.
    EXPECT_EQ(playing, (PauseState{1, true, false, true, true, true, false}));
    press("Pause Button");
    const PauseState paused = pauseState();
    EXPECT_EQ(paused, (PauseState{0, false, true, false, false, false, true}));
    handling().GameComplete("Pause");  // its button is hidden now; a second binding may still fire
    EXPECT_EQ(pauseState(), paused);

    // The press sets only the mute flag; the listener's volume is checked after a frame has run.
    frames(1);
    EXPECT_EQ(world->audio().listenerVolume, 0.0f) << "silenced by the global mute";
    EXPECT_FALSE(world->audio().listenerPaused) << "this scene never pauses the listener";

    press("Resume Button");
    EXPECT_EQ(pauseState(), playing);
    frames(1);
    EXPECT_EQ(world->audio().listenerVolume, 1.0f);
}

TEST_F(StuntPanels, SceneLoadsFromThePausePanelLeaveTimeScaleAndMuteAsTheyAre) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // The restart case must stay last: the check after the loop needs "CarStuntGame" to be the
    // scene that was just loaded.
    for (const Case& c : {Case{"Pause Home Button", "MainMenu"}, Case{"Pause Restart Button", "CarStuntGame"}}) {
        SCOPED_TRACE(c.button);
        open("CarStuntGame");
        press("Pause Button");
        press(c.button);
        // Read before any frame runs, so these values are what the button itself left behind, not
        // what the next scene's start made of them.
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(SetOffAllAudio::AudioBool);
        frames(1);
        EXPECT_EQ(world->sceneName(), c.scene);
    }
    frames(1);
    EXPECT_EQ(timeScale(), 1.0f) << "the reloaded level's mute switch resets it on start";
}

TEST_F(StuntPanels, HomeLeavesForTheMenuAtOnce) {
    press("Fail Home Button");
    frames(1);
    EXPECT_EQ(world->sceneName(), "MainMenu");
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, kStartLevel);
}

// The stored unlock status is set to 0 first, so a draw limited to unlocked levels could not
// produce the full set expected at the end.
TEST_F(StuntPanels, RandomDrawsAnyOfTheTenLevelsAndReloadsAtOnce) {
    world->prefs().setInt(keys::unlockstatus, 0);
    press("Random Button");
    const int drawn = LevelSelectionNewWorking::LevelIs;
    EXPECT_TRUE(isOn("Loading"));
    EXPECT_EQ(logLines(), std::vector<std::string>{"Your Number This Time Is : " + std::to_string(drawn)});
    frames(2);
    EXPECT_EQ(handling().SaveUnLockStatusForRestart, drawn) << "the new scene plays the drawn level";

    std::set<int> seen;
    // With ten equally likely levels, 300 draws miss a given one with a chance of 0.9^300, about
    // 2e-14. Comparing whole sets also catches a draw outside 0 to 9. No frame runs inside the
    // loop.
    for (int i = 0; i < 300; ++i) {
        handling().RandomFun();
        seen.insert(LevelSelectionNewWorking::LevelIs);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "locked levels included";
}

TEST_F(StuntPanels, CameraButtonSwitchesBetweenTheTwoCamerasAndSaysWhich) {
    // Three presses show a real toggle, starting from the chase camera. logLines() hands over only
    // the lines since its last call, so each round expects exactly one.
    for (const bool side : {true, false, true}) {
        press("Camera Button");
        EXPECT_EQ(handling().CameraBool, side);
        EXPECT_EQ(isOn("Side Camera"), side);
        EXPECT_EQ(isOn("Chase Camera"), !side);
        EXPECT_EQ(logLines(), std::vector<std::string>{side ? "CameraBool: True" : "CameraBool: False"});
    }
}

TEST_F(StuntPanels, NamesWithoutAnEntryDoNothing) {
    rt::Ref<rt::SceneObject> before = &obj("Panels");
    press("Nameless Button");
    // Near misses of real entries, such as a different case or a trailing blank: names must match
    // exactly. They go straight to GameComplete() because no button is bound to them.
    for (const char* name : {"", "pause", "Resume ", "Check"}) handling().GameComplete(name);
    frames(1);
    EXPECT_TRUE(before);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(isOn("Loading"));
    EXPECT_FALSE(CanvesHandling::ForFree);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(StuntPanels, MessageCloseHidesTheVideoMessage) {
    // The scene starts with the message hidden, so without this line the check would pass even if
    // the button did nothing.
    obj("vediomessage").setActive(true);
    press("Message Close");
    EXPECT_FALSE(isOn("vediomessage"));
}

// A real crash of the bike's body zone, then the fail panel and its checkpoint button.
class CheckpointRestarts : public StuntPanels {
protected:
    // The bike rides on past the checkpoint and hits a rock there.
    void crash() {
        // The bike is moved 10 units off the checkpoint so that a later restart has to bring it
        // back. This comes before the rock is placed, since the rock goes wherever the rider zone
        // is at that moment.
        world->findWithTag("Player")->transform().setPosition(obj("Checkpoint").transform().position() +
                                                              rt::Vec3(10, 0, 0));
        rt::SceneObject& rock = world->createObject("Rock");
        rock.transform().setPosition(obj("Rider Zone").transform().position());
        rock.addComponent<rt::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        // Passing kStep gives every frame a physics step, which the contact needs. The rock is
        // then removed so that it is not left lying there for the next attempt.
        frames(2, kStep);
        world->destroy(rock);
        frames(1, kStep);
        ASSERT_TRUE(Motorcycle_Controller::crash);
        // The two delays add up to 2.8 s, so 3 s leaves the checkpoint button time to appear.
        runGameSeconds(3.0);  // the fail panel after 1.4 s, its checkpoint button 1.4 s later
    }
    // The panel is hidden by shrinking it to 0.0001, so its scale, not its active state, tells
    // whether it is shown.
    float failPanelScale() const { return obj("LevelFail").transform().localScale().x; }
};

TEST_F(CheckpointRestarts, TwoRestartsFromTheCheckpointThenTheButtonIsNoLongerOffered) {
    // Set by hand because crash() places the bike directly and does not rely on it riding through
    // the checkpoint.
    Checkpoint::lastPoint = &obj("Checkpoint");
    const rt::Vec3 checkpoint = obj("Checkpoint").transform().position();
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        crash();
        EXPECT_GT(failPanelScale(), 1.0f);
        ASSERT_TRUE(isOn("CheckPointBtn"));
        // Coins are made non-zero and both canvases are switched off, so the checks after the
        // press can pass only if the restart itself resets them.
        CoinAder::CoinAdding = 100;
        obj("GamePlayPanel").setActive(false);
        obj("TouchControlsCanvas").setActive(false);
        rt::Ref<rt::SceneObject> crashed = world->findWithTag("Player");

        press("CheckPointBtn");
        EXPECT_EQ(CanvesHandling::CountCheckPointClick, restart);
        EXPECT_EQ(CoinAder::CoinAdding, 0) << "the crashed attempt's coins are banked already";
        EXPECT_FALSE(SetOffAllAudio::AudioBool);
        EXPECT_TRUE(isOn("GamePlayPanel"));
        EXPECT_TRUE(isOn("TouchControlsCanvas"));
        EXPECT_EQ(obj("LevelFail").transform().localScale(), rt::Vec3(0.0001f));
        EXPECT_TRUE(isOn("LevelFail")) << "hidden by its scale, never switched off";

        // The swap of bikes is checked after this frame: the crashed one must be gone and the
        // "Player" tag must lead to a new one.
        frames(1, kStep);
        EXPECT_FALSE(crashed);
        rt::SceneObject* bike = world->findWithTag("Player");
        ASSERT_NE(bike, nullptr);
        EXPECT_EQ(bike->transform().position(), checkpoint);
        EXPECT_FALSE(Motorcycle_Controller::crash);
    }
    // Third crash, with the click count already at 2: the fail panel still comes up, but without
    // its checkpoint button.
    crash();
    EXPECT_GT(failPanelScale(), 1.0f);
    EXPECT_FALSE(isOn("CheckPointBtn"));
}

}  // namespace

// The shipped stunt scene played as the menus leave it: environment two's levels, level mode,
// free roam, and a crash with its fail panel, pressed as a finger presses it on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "cameras/CalCulateDis.h"
#include "level/Checkpoint.h"
#include "persistence/SavedKeys.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

class StuntScene : public TestWorld {
protected:
    // Sets the static choices before the load, since the scene reads them as it starts. They
    // outlive a scene, so each call sets all three, even those the mode ignores, and nothing leaks
    // in from an earlier case. A failed assertion here returns from this helper only, not from the
    // test that called it.
    void open(const std::string& mode, int level = 0, int freeLayout = 0) {
        CanvesController::ModeSelection = mode;
        CanvesController::RandomFreeMode = freeLayout;
        LevelSelectionNewWorking::LevelIs = level;
        useShippedAssets();
        ASSERT_TRUE(world->loadSceneNow("CarStuntGame")) << logLines().front();
    }
    // Adding a half rounds to the nearest frame, where plain truncation could lose one: 0.2 s
    // gives 12 frames even if the division lands just under 12. These are real seconds; slowed
    // game time advances less.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // False for a missing object as well as for one that is inactive itself or through a parent,
    // so a false result alone does not prove that the object exists.
    bool shown(const std::string& name) const {
        const rt::SceneObject* o = named(name);
        return o && o->activeInHierarchy();
    }
    // Tries the names numbered 1 to count. Comparing the result with a one-name list proves both
    // that the expected object is on and that its siblings are off.
    std::vector<std::string> shownOf(const std::string& prefix, int count) const {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i) {
            if (shown(prefix + std::to_string(i))) out.push_back(prefix + std::to_string(i));
        }
        return out;
    }
    rt::Vec3 at(const std::string& name) const { return named(name)->transform().position(); }

    // A tap on the centre of the named button as laid out on screen; false when another element
    // (or nothing) takes it.
    bool tap(const std::string& name) {
        const rt::SceneObject* target = world->find(name);
        if (!target) return false;
        const rt::Vec2 point = rt::placementOf(*target).rect.centre();
        // Goes through the same hit test a finger would, over the elements of the whole screen, so
        // a covered or hidden button fails the tap instead of being clicked directly.
        rt::Button* pressed = rt::buttonAt(rt::collectUiElements(*world), point, 48.0f);
        if (!pressed || &pressed->object() != target) return false;
        pressed->click();
        // Gives the press one frame to take effect before the caller looks at the result.
        frames(1);
        return true;
    }

    // Puts an untagged block where the rider sits: the rider zone touches it and the bike crashes.
    void crashIntoABlock() {
        rt::SceneObject& block = world->createObject("Test Block");
        block.transform().setPosition(at("Rider Zone"));
        block.addComponent<rt::BoxCollider>().setSize({1, 1, 1});
        seconds(0.2f);
        ASSERT_TRUE(Motorcycle_Controller::crash);
    }
    bool failPanelShown() const { return named("LevelFail")->transform().localScale().x > 0.5f; }
};

TEST_F(StuntScene, EnvironmentTwoShowsTheLevelItsEnvironmentAndSkyWithTheBikeOnTheStart) {
    struct Case {
        int level;
        const char* set;
        const char* sky;
    };
    // The set does not simply rise with the level: index 14 returns to set 2 after index 7 used
    // set 3. The scene is loaded afresh for each case.
    for (const Case c :
         {Case{0, "Environment Set 1", "materials/sky/Sky 1"}, Case{3, "Environment Set 2", "materials/sky/Sky 2"},
          Case{7, "Environment Set 3", "materials/sky/Sky 3"}, Case{14, "Environment Set 2", "materials/sky/Sky 2"}}) {
        SCOPED_TRACE(c.level);
        open("Env02", c.level);
        seconds(0.5f);
        EXPECT_EQ(shownOf("Environment Set ", 3), std::vector<std::string>{c.set});
        ASSERT_TRUE(world->renderSettings().skybox);
        EXPECT_EQ(world->renderSettings().skybox->path(), c.sky);
        // Levels are chosen by an index from 0 but named from 1, so index 3 must show "Level 4"
        // and nothing else of the fifteen.
        const std::string level = "Level " + std::to_string(c.level + 1);
        EXPECT_EQ(shownOf("Level ", 15), std::vector<std::string>{level});
        EXPECT_FALSE(shown("Environment One")) << "free roam and the hurdles stay away";
        // The start marker creeps on as the progress slider's clock, so the level's origin says
        // where it stood.
        const rt::Vec3 start = at(level) + rt::Vec3(0, 0.3f, 0);
        EXPECT_TRUE(shown("Start " + std::to_string(c.level + 1)));
        EXPECT_NEAR(at("Player Bike").x, start.x, 1e-3f);
        EXPECT_NEAR(at("Player Bike").y, start.y, 1e-3f);
        // The bike stands on the track's first piece: the body neither fell nor flew off.
        EXPECT_NEAR(at("body").x, start.x, 1.0f);
        // Allows heights from 0.1 below the start to 1.1 above it, enough for the suspension to
        // settle but not for a fall.
        EXPECT_NEAR(at("body").y, start.y + 0.5f, 0.6f);
        EXPECT_FALSE(Motorcycle_Controller::crash);
    }
}

TEST_F(StuntScene, LevelModeOpensThePickedHurdleLevelFromTheAnimationEvent) {
    open("LevelMode", 4);
    // Two frames are about 0.03 s, too early for the event that turns the level on; the 0.3 s that
    // follow carry the clip past it.
    frames(2);
    EXPECT_TRUE(shownOf("Hurdle Level ", 15).empty()) << "not before the event's time";
    seconds(0.3f);
    EXPECT_EQ(shownOf("Hurdle Level ", 15), std::vector<std::string>{"Hurdle Level 5"});
    EXPECT_TRUE(shownOf("Free Layout ", 3).empty());
    EXPECT_TRUE(shownOf("Level ", 15).empty());
    EXPECT_NEAR(at("body").x, 0.0f, 1.0f);
}

TEST_F(StuntScene, TheFirstLevelOfLevelModeFliesOverTheTrackThenHandsBackTheChaseCamera) {
    open("LevelMode", 0);
    seconds(1.2f);
    EXPECT_TRUE(shown("Fly Over Camera 1"));
    EXPECT_FALSE(shown("Main Camera") || shown("TouchControlsCanvas"));
    // Remembered so that the travel is measured between 1.2 s and 6.2 s. By 11.2 s the fly-over
    // must be over, with the chase camera and the touch controls back.
    const float x = at("Fly Over Camera 1").x;
    seconds(5.0f);
    EXPECT_GT(at("Fly Over Camera 1").x, x + 40.0f) << "the camera travels along the level";
    seconds(5.0f);
    EXPECT_FALSE(shown("Fly Over Camera 1"));
    EXPECT_TRUE(shown("Main Camera") && shown("TouchControlsCanvas"));
}

TEST_F(StuntScene, FreeRoamShowsTheChosenLayoutAroundTheBike) {
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        // The level index is unused in this mode and passed only to reach the layout argument;
        // layout 0 is the object named "Free Layout 1".
        open("FreeMode", 0, layout);
        seconds(1.0f);
        EXPECT_EQ(shownOf("Free Layout ", 3), std::vector<std::string>{"Free Layout " + std::to_string(layout + 1)});
        EXPECT_TRUE(shownOf("Hurdle Level ", 15).empty());
        EXPECT_NEAR(at("body").x, 0.0f, 1.0f);
        EXPECT_FALSE(Motorcycle_Controller::crash) << "the bike stands on the layout's floor";
    }
}

TEST_F(StuntScene, ACrashOpensTheFailPanelWhoseButtonsRestartOrGoHome) {
    for (const char* button : {"Fail Restart Button", "Fail Home Button"}) {
        SCOPED_TRACE(button);
        open("FreeMode");
        seconds(1.0f);
        crashIntoABlock();
        // The panel comes with a delay: still hidden 0.2 s after the block appears, open by 1.6 s.
        EXPECT_FALSE(failPanelShown());
        EXPECT_FALSE(tap(button)) << "the hidden panel takes no touch";
        seconds(1.4f);
        ASSERT_TRUE(failPanelShown());
        EXPECT_FALSE(shown("GamePlayPanel"));
        EXPECT_FALSE(shown("CheckPointBtn")) << "no checkpoint was passed";
        // A restart opens the scene of the same name, so only the load counter can tell it from a
        // press that did nothing. Exactly one load is expected for either button.
        const uint64_t loads = world->sceneLoadCount();
        ASSERT_TRUE(tap(button));
        seconds(1.0f);
        EXPECT_EQ(world->sceneLoadCount(), loads + 1);
        EXPECT_EQ(world->sceneName(), std::string(button) == "Fail Home Button" ? "MainMenu" : "CarStuntGame");
    }
}

TEST_F(StuntScene, TheFinishCelebratesAndItsPanelGoesOnToTheNextLevel) {
    open("Env02", 1);
    seconds(0.5f);
    // The finish brought to the bike: riding over the line.
    rt::Transform& finish = named("Level 2 Finish")->transform();
    finish.setPosition(at("body"));
    seconds(0.3f);
    for (const char* effect : {"CelbOne", "CelbTwo"}) {
        EXPECT_TRUE(finish.find(effect)->object().activeInHierarchy()) << effect;
    }
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 2);
    seconds(2.0f);  // 0.52 s of game time at the finish's quarter speed
    ASSERT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("GamePlayPanel") || shown("TouchControlsCanvas"));
    // The ride's time, stopped at the finish: the line was brought to the bike after 0.5 s.
    const auto label = [this](const char* name) { return named(name)->getComponent<rt::Text>()->text; };
    EXPECT_EQ(label("Complete Time Label"), "0.5 s");
    seconds(1.0f);
    EXPECT_EQ(label("Complete Time Label"), "0.5 s") << "the celebration does not count";
    EXPECT_NEAR(world->prefs().getFloat(keys::bestTime("Env02", 1), 0.0f), 0.5f, 0.03f) << "kept as the best";
    const uint64_t loads = world->sceneLoadCount();
    ASSERT_TRUE(tap("Next Button"));
    EXPECT_TRUE(shown("Loading"));
    const double pressedAt = world->time().unscaledTime;
    for (int frame = 0; frame < 1200 && world->sceneLoadCount() == loads; ++frame) frames(1);
    EXPECT_EQ(world->sceneName(), "CarStuntGame");
    EXPECT_NEAR(world->time().unscaledTime - pressedAt, 3.0, 2 * kFrame) << "the overlay's wait, in real time";
    seconds(0.5f);
    EXPECT_TRUE(shown("Level 3")) << "the next level is on";
}

TEST_F(StuntScene, AfterACheckpointTheFailPanelOffersARestartThere) {
    open("Env02", 3);
    seconds(0.5f);
    // The level's checkpoint brought to the bike: riding through it.
    rt::SceneObject* checkpoint = named("Level 4 Checkpoint 1");
    ASSERT_NE(checkpoint, nullptr);
    const rt::Vec3 spot = checkpoint->transform().position();
    checkpoint->transform().setPosition(at("body"));
    seconds(0.2f);
    ASSERT_EQ(Checkpoint::lastPoint, checkpoint);
    checkpoint->transform().setPosition(spot);
    crashIntoABlock();
    EXPECT_TRUE(shown("Crash Flash") && shown("Crash Blast"));
    seconds(3.0f);
    ASSERT_TRUE(failPanelShown());
    ASSERT_TRUE(tap("CheckPointBtn"));
    seconds(0.5f);
    EXPECT_FALSE(failPanelShown());
    EXPECT_TRUE(shown("GamePlayPanel") && shown("TouchControlsCanvas"));
    EXPECT_NEAR(world->findWithTag("Player")->transform().position().x, spot.x, 2.0f) << "a new bike at the checkpoint";
    // The new bike is the template's whole: its own flash, off until it crashes like the first.
    EXPECT_FALSE(shown("Crash Flash")) << "the flash of the attempt before stays on";
    crashIntoABlock();
    EXPECT_TRUE(shown("Crash Flash") && shown("Crash Blast"));
    seconds(3.0f);
    EXPECT_TRUE(failPanelShown());
}

// The progress bar follows the bike along the level, from its start to the finish.
TEST_F(StuntScene, TheProgressBarFollowsTheBikeFromTheStartToTheFinish) {
    open("Env02", 1);
    seconds(0.5f);
    const auto* bar = named("Progress")->getComponent<rt::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value(), 0.0f, 0.02f);
    rt::SceneObject& bike = world->findObjectOfType<Motorcycle_Controller>()->object();
    const rt::Vec3 start = at("body");
    const rt::Vec3 finish = named("Level 2 Finish")->transform().position();
    for (const float share : {0.5f, 0.25f, 1.0f}) {
        SCOPED_TRACE(share);
        const rt::Vec3 to = start + (finish - start) * share;
        bike.transform().setPosition(bike.transform().position() + (to - at("body")));
        frames(1);
        EXPECT_NEAR(bar->value(), share, 0.03f);
    }
    EXPECT_EQ(CalCulateDis::along(start, finish, finish + (finish - start)), 1.0f) << "held at the finish";
    EXPECT_EQ(CalCulateDis::along(start, finish, start - (finish - start)), 0.0f) << "and at the start";
}

// In level mode the bar measures from the opened hurdle level's own start marker: it stands empty
// at the start and fills as the bike rides on.
TEST_F(StuntScene, InLevelModeTheProgressBarFillsAsTheBikeRides) {
    open("LevelMode", 4);
    seconds(0.5f);
    const auto* bar = named("Progress")->getComponent<rt::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value(), 0.0f, 0.02f);
    world->input().scripted().setAxis("Vertical", 1.0f);
    float before = bar->value();
    for (int second = 1; second <= 4; ++second) {
        seconds(1.0f);
        SCOPED_TRACE(second);
        EXPECT_GT(bar->value(), before + 0.01f) << "the bike rode on, at x " << at("body").x;
        before = bar->value();
    }
    const rt::Vec3 start = named("Hurdle Level 5 Start")->transform().position();
    const rt::Vec3 finish = named("Hurdle Level 5 Finish")->transform().position();
    EXPECT_NEAR(bar->value(), CalCulateDis::along(start, finish, at("body")), 0.01f);
}

// The bike levels end at the fifteenth: once it is done the completion panel offers no "Next".
TEST_F(StuntScene, TheCompletionPanelOffersNextUntilTheLastLevelIsDone) {
    for (const auto& [unlocked, next] : {std::pair{14, true}, std::pair{15, false}}) {
        SCOPED_TRACE(unlocked);
        open("Env02", 14);
        world->prefs().setInt(keys::unlockstatus, unlocked);
        named("LevelComplete")->setActive(true);
        frames(1);
        EXPECT_EQ(shown("Next Button"), next);
    }
}

}  // namespace

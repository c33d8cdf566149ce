// The intro pan, the level-mode fly-over, the progress slider and the flash image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "cameras/CalCulateDis.h"
#include "cameras/CameraInStart.h"
#include "cameras/OffMainCamForSometime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionNewWorking.h"

namespace {

using IntroPan = TestWorld;

// The expected time is 4 s divided by the time scale twice: at scale 0.5 that is 4 / 0.5 / 0.5 =
// 16 s. Each case measures the pan halfway and again at its arrival.
TEST_F(IntroPan, GlidesToTheDestinationInAboutTheDurationTimesTheSquareOfTheSlowdown) {
    struct Case {
        float timeScale;
        float startX;  // 40 is the destination's own x
        float realSeconds;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 4.0f},
        {1.0f, 40.0f, 4.0f},  // same x as the destination: the same one-frame step, no 0/0
        {0.5f, 0.0f, 16.0f},  // the scaled frame time and the time scale both slow the step
        {0.5f, 40.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", start x " << c.startX);
        // The old world is dropped first, because the assignment alone would build the new one
        // while the old one still exists.
        world.reset();
        world = makeWorld();
        ASSERT_TRUE(world->loadSceneNow("intro_pan"));
        rt::Transform& camera = world->find("Intro Camera")->transform();
        const rt::Vec3 destination = world->find("Far Left")->transform().position();
        const rt::Vec3 dummy = world->find("Dummy To See")->transform().position();
        const rt::Vec3 from{c.startX, 10, -20};
        // The start point and the time scale are set before the first frame, so the whole pan runs
        // under the case's values.
        camera.setPosition(from);
        world->time().timeScale = c.timeScale;

        // Rounded rather than cut off, since the float division can land just under a whole number
        // and lose a frame. With a frame of 1/60 s the cases come to 240 and 960 frames.
        const int expectedFrames = static_cast<int>(std::lround(c.realSeconds / kFrame));
        frames(expectedFrames / 2);
        // Halfway in time is halfway along the straight line, looking at the dummy.
        const rt::Vec3 halfway = (from + destination) * 0.5f;
        EXPECT_NEAR(glm::distance(camera.position(), halfway), 0.0f, 0.15f);
        // Both vectors have length one, so a dot product of 1 means the camera looks straight at
        // the dummy.
        EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(dummy - camera.position())), 1.0f, 1e-4f);

        int frame = expectedFrames / 2;
        // The cap of four times the expected frames makes a camera that never arrives fail the
        // test instead of looping for ever. A NaN position also ends the loop, as its comparison
        // is false, and the checks below then fail.
        while (glm::distance(camera.position(), destination) > 1e-4f && frame < 4 * expectedFrames) {
            frames(1);
            ++frame;
        }
        EXPECT_NEAR(frame, expectedFrames, 2);
        frames(30);
        EXPECT_LT(glm::distance(camera.position(), destination), 1e-4f);  // stays where it stopped
        EXPECT_TRUE(std::isfinite(camera.position().x));
    }
}

TEST_F(IntroPan, WithoutADestinationTheCameraStays) {
    ASSERT_TRUE(world->loadSceneNow("intro_pan"));
    rt::SceneObject* camera = world->find("Intro Camera");
    // Cleared before the first frame, so the component never sees a destination. The expected
    // position below is the one the scene file gives the camera.
    camera->getComponent<CameraInStart>()->farLeft.reset();
    frames(60);
    EXPECT_EQ(camera->transform().position(), rt::Vec3(0, 10, -20));
}

// Loads the fly-over scene and keeps plain pointers to the objects it switches. load() must run
// before the other helpers and again after the world is replaced, because the pointers belong to
// the scene that was loaded. It runs no frame itself, so a test can still change the scene before
// the set-up happens.
class FlyOver : public TestWorld {
protected:
    void load() {
        ASSERT_TRUE(world->loadSceneNow("intro_flyover"));
        intro = world->find("Cut Scenes")->getComponent<OffMainCamForSometime>();
        mainCam = intro->MainCam.get();
        // Entries 0 and 1 are read without a size check, so the scene must configure at least two
        // fly-over cameras.
        flyOvers = {intro->CutSceneCam[0].get(), intro->CutSceneCam[1].get()};
        hidden = {mainCam, intro->OffGuiGameplay.get(), intro->OffGuiTouchControls.get()};
    }
    // True when the main camera and both control layers are off and the first fly-over is on.
    bool flyingOver() const {
        for (const rt::SceneObject* o : hidden)
            if (o->activeSelf()) return false;
        return flyOvers[0]->activeSelf();
    }
    // Not simply the opposite of flyingOver(): with only some of the three objects off, both
    // answer false. The tests check both so that a half-made switch fails.
    bool allControlsShown() const {
        for (const rt::SceneObject* o : hidden)
            if (!o->activeSelf()) return false;
        return true;
    }
    // Advances to the given seconds of scene time at 60 frames a second.
    void runTo(float seconds) {
        while (world->time().time < seconds - 1e-4) frames(1);
    }

    OffMainCamForSometime* intro = nullptr;
    rt::SceneObject* mainCam = nullptr;
    std::vector<rt::SceneObject*> flyOvers;
    std::vector<rt::SceneObject*> hidden;
};

TEST_F(FlyOver, HidesTheControlsFromOneToElevenSecondsOnTheFirstLevelOfLevelModeOnly) {
    struct Case {
        std::string mode;
        int level;
        bool freeSet, carrerSet, flies;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"FreeMode", 0, true, false, false, {" FreeMode"}},
        {"LevelMode", 0, false, true, true, {"CarrerMode", " CarrerMode i: 0"}},
        {"LevelMode", 1, false, true, false, {"CarrerMode"}},
        {"Env02", 0, false, false, false, {}},  // neither set is switched: both keep the scene's off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " level " + std::to_string(c.level));
        world.reset();
        // Must come before the mode and level are chosen, because it puts class-wide fields back
        // to their start values and would wipe the choice.
        rt::StaticFields::resetAll();
        CanvesController::ModeSelection = c.mode;
        LevelSelectionNewWorking::LevelIs = c.level;
        world = makeWorld();
        // Called only to empty the log, so the comparison below sees just what loading and the
        // first frame wrote.
        logLines();
        load();

        frames(1);
        EXPECT_EQ(intro->CutSceneFreeMode->activeSelf(), c.freeSet);
        EXPECT_EQ(intro->CutSceneCarrerMode->activeSelf(), c.carrerSet);
        EXPECT_EQ(logLines(), c.log);

        // The times lie just before and after the start at 1 s, in the middle, and just before the
        // end at 11 s. A switch more than about 0.05 s off at either edge shows up.
        for (float at : {0.95f, 1.05f, 6.0f, 10.95f}) {
            runTo(at);
            const bool expectFlying = c.flies && at > 1.0f;
            EXPECT_EQ(flyingOver(), expectFlying) << at << " s";
            EXPECT_EQ(allControlsShown(), !expectFlying) << at << " s";
        }
        runTo(11.1f);
        EXPECT_TRUE(allControlsShown());
        EXPECT_FALSE(flyOvers[0]->activeSelf());
        EXPECT_FALSE(flyOvers[1]->activeSelf());
        EXPECT_EQ(intro->MainCam02->activeSelf(), !c.flies);  // the fly-over keeps the second camera off
    }
}

TEST_F(FlyOver, PausingHoldsTheFlyOver) {
    CanvesController::ModeSelection = "LevelMode";
    load();
    runTo(5.0f);
    ASSERT_TRUE(flyingOver());
    world->time().timeScale = 0.0f;
    // These frames would be ten seconds at normal speed, taking a timer that ignored the pause
    // from 5 s to 15 s, well past the end at 11 s.
    frames(600);
    EXPECT_TRUE(flyingOver());
    // Has to be restored before runTo, which waits for scene time to advance and would never
    // return at a time scale of zero.
    world->time().timeScale = 1.0f;
    runTo(10.9f);
    EXPECT_TRUE(flyingOver());
    runTo(11.1f);
    EXPECT_TRUE(allControlsShown());
}

TEST_F(FlyOver, NoFlyOverCameraForTheLevelKeepsTheMainCameraAndSaysWhy) {
    CanvesController::ModeSelection = "LevelMode";
    load();
    // Emptied after loading but before any frame, so the set-up meets a list with no entry for
    // level 0. Running to 3 s then passes the moment at which the controls would have been hidden.
    intro->CutSceneCam.clear();
    logLines();
    runTo(3.0f);
    EXPECT_TRUE(allControlsShown());
    const auto lines = logLines();
    // An ASSERT, because reading the third line of a shorter list would run past its end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "OffMainCamForSometime: no CutSceneCam entry for index 0 (0 configured); nothing set up");
}

// Loads the HUD scene once per test and finds the markers by tag and the slider by name. No frame
// has run when a test body starts, so it can still move the markers first.
class Hud : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("intro_hud"));
        start = world->findWithTag("StartPos");
        finish = world->findWithTag("Finish");
        rider = world->findWithTag("Body");
        slider = world->find("Progress")->getComponent<rt::Slider>();
    }
    // Puts the finish `units` along the start marker's own right axis.
    void finishAlongRight(float units) {
        const rt::Transform& s = start->transform();
        finish->transform().setPosition(s.position() + s.right() * units);
    }

    rt::SceneObject* start = nullptr;
    rt::SceneObject* finish = nullptr;
    rt::SceneObject* rider = nullptr;
    rt::Slider* slider = nullptr;
};

// The slider follows the ride, not the clock: where the vehicle stands along the start-finish line,
// held between empty and full, whatever its height or sideways offset.
TEST_F(Hud, SliderFollowsTheVehicleFromTheStartToTheFinish) {
    finishAlongRight(10.0f);
    const rt::Vec3 s = start->transform().position();
    // The whole way from start to finish, 10 units long here, so a share of 0.25 puts the vehicle
    // 2.5 units along. A share of 1.5 is 15 units, past the finish, and must read as full.
    const rt::Vec3 way = finish->transform().position() - s;
    const struct {
        float share;
        rt::Vec3 offset;
        float expected;
    } cases[] = {
        {0.0f, {0, 0, 0}, 0.0f}, {0.25f, {0, 2, 0}, 0.25f}, {0.5f, {0, 0, 0}, 0.5f}, {1.0f, {0, 0, 0}, 1.0f},
        {1.5f, {0, 0, 0}, 1.0f}, {-0.5f, {0, 0, 0}, 0.0f},  {0.5f, {3, 0, 0}, 0.5f},
    };
    frames(600);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a vehicle standing at the start fills nothing, however long it waits";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        // Each offset must lie across the way to leave the share unchanged. The 3 units of world x
        // in the last case therefore need a start marker whose right axis is turned away from x.
        rider->transform().setPosition(s + way * c.share + c.offset);
        frames(1);
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
    }
    EXPECT_EQ(start->transform().position(), s) << "the start marker stays where the level put it";
}

TEST_F(Hud, AStartOnTheFinishLeavesTheSliderEmpty) {
    finish->transform().setPosition(start->transform().position());
    // The vehicle stands 4 units off while the start-finish line has no length, so a share worked
    // out by plain division would be 4 over 0 or NaN instead of empty.
    rider->transform().setPosition(start->transform().position() + rt::Vec3{4, 0, 0});
    frames(60);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(Hud, FlashTurnsOpaqueHalfASecondAfterItStartsKeepingItsColour) {
    auto* image = world->find("Flash")->getComponent<rt::Image>();
    frames(28);  // 0.47 s
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // Brings the count to 32 frames, about 0.53 s, so the change at half a second falls between
    // the two checks. The three colour values differ, so a swapped or overwritten channel would
    // show.
    frames(4);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    EXPECT_FLOAT_EQ(image->color.b, 0.25f);
}

}  // namespace

// The shipped "GamePlay" scene: environments, levels and their countdowns, the garage's vehicle,
// failing on time and on damage, and completion paying "Points" and posting it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "cameras/SmoothFollow.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/TimerScript.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"

namespace {

const std::vector<std::string> kVehicles{"Red Racer", "Blue Hauler", "Green Sprint", "Yellow Monster", "Black Phantom"};

class GamePlayScene : public TestWorld {
protected:
    void start(const std::string& mode, int level, int vehicle = 0) {
        useShippedAssets();
        CanvesController::ModeSelection = mode;
        LevelSelectionEnv01::LevelIsMonster = level;
        world->prefs().setInt("VehicleNumber", vehicle);
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        frames(1);
    }
    bool active(const std::string& name) const {
        const rt::SceneObject* o = named(name);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> activeLevels() const {
        std::vector<std::string> on;
        for (int i = 1; i <= 21; ++i) {
            if (active("Level " + std::to_string(i))) on.push_back("Level " + std::to_string(i));
        }
        return on;
    }
    void drive(float vertical) { world->input().scripted().setAxis("Vertical", vertical); }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int points() const { return world->prefs().getInt("Points", 0); }
    rt::SceneObject& vehicle(int i) const { return *named(kVehicles[i] + (i % 2 ? " Truck" : " Car")); }
};

struct EnvCase {
    const char* mode;
    bool envTwo, hurdlesOne, hurdlesTwo, levelOn;
};

TEST_F(GamePlayScene, EachModeSwitchesOnItsOwnSets) {
    const EnvCase cases[] = {{"Env01", false, true, false, true},
                             {"Env02", true, false, true, true},
                             {"FreeMode", false, false, false, false}};
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.mode);
        start(c.mode, 2);
        EXPECT_EQ(active("Environment Two"), c.envTwo);
        EXPECT_EQ(active("Obstacles One"), c.hurdlesOne);
        EXPECT_EQ(active("Obstacles Two"), c.hurdlesTwo);
        EXPECT_EQ(activeLevels(), c.levelOn ? std::vector<std::string>{"Level 3"} : std::vector<std::string>{});
    }
}

TEST_F(GamePlayScene, TheChosenLevelAloneIsOnWithItsCountdown) {
    const struct {
        int index;
        const char* root;
        float seconds;
    } cases[] = {{0, "Level 1", 30}, {3, "Level 4", 40}, {20, "Level 21", 190}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        start("Env01", c.index);
        EXPECT_EQ(activeLevels(), std::vector<std::string>{c.root});
        EXPECT_FLOAT_EQ(TimerScript::timeLeft, c.seconds);
    }
}

// The garage's choice is the one vehicle on; the start countdown holds it, then lets it go, and
// the camera follows it.
TEST_F(GamePlayScene, TheGaragesVehicleIsTheOneOnHeldThenReleasedAndFollowed) {
    for (int chosen = 0; chosen < 5; ++chosen) {
        SCOPED_TRACE(kVehicles[chosen]);
        start("Env01", 0, chosen);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(active(kVehicles[i]), i == chosen) << kVehicles[i];
        const auto* controller = vehicle(chosen).getComponent<rt::VehicleController>();
        ASSERT_NE(controller, nullptr);
        seconds(1);
        EXPECT_FALSE(controller->enabled());
        const auto* camera = named("Main Camera")->getComponent<SmoothFollow>();
        ASSERT_TRUE(camera->target);
        EXPECT_EQ(camera->target.get(), named(kVehicles[chosen] + " Camera Target"));
        seconds(1.5f);
        EXPECT_TRUE(controller->enabled());
        EXPECT_FALSE(TimerScript::ReturnFromUpdate);  // the level clock starts a moment later
        seconds(1);
        EXPECT_TRUE(TimerScript::ReturnFromUpdate);
    }
}

// Coins picked up on an attempt that runs out of time are not paid.
TEST_F(GamePlayScene, RunningOutOfTimeFailsWithoutPayingTheCoins) {
    start("Env01", 0);
    auto coin = world->assets().get<rt::Template>("templates/track/Coin");
    ASSERT_TRUE(coin);
    for (float x : {12.0f, 16.0f}) world->instantiate(*coin, {x, 1.0f, 0}, rt::identityRotation());
    drive(1);
    seconds(5);
    drive(-1);
    seconds(8);
    EXPECT_GE(CoinAder::CoinAdding, 100);
    EXPECT_FALSE(BodyTriggerFail::finish);
    EXPECT_FALSE(active("LevelFail"));
    seconds(26);
    EXPECT_TRUE(active("LevelFail"));
    EXPECT_FALSE(active("LevelComplete"));
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 0);
}

// Knocks on the body zone (trigger gates across the road) use the health up: the loading overlay,
// then the fail panel, and nothing paid. The car brakes before the finish.
TEST_F(GamePlayScene, KnocksOnTheBodyUseUpTheHealthAndFailTheLevel) {
    start("Env01", 0);
    for (float x : {10.0f, 14.0f, 18.0f, 22.0f}) {
        rt::SceneObject& gate = world->createObject("Gate");
        gate.transform().setPosition({x, 1.0f, 0});
        auto& box = gate.addComponent<rt::BoxCollider>();
        box.setSize({0.3f, 1.0f, 10});
        box.setTrigger(true);
    }
    drive(1);
    const BodyTriggerFail* zone = named("Red Racer Body Zone")->getComponent<BodyTriggerFail>();
    while (zone->health >= 0.0f && world->time().time < 10) frames(1);
    const double knockedOut = world->time().time;
    drive(-1);
    ASSERT_LT(zone->health, 0.0f);
    EXPECT_FLOAT_EQ(named("Health Bar")->getComponent<rt::Image>()->fillAmount(), 0.0f);
    seconds(2.6f);
    EXPECT_TRUE(active("Loading"));
    EXPECT_FALSE(active("LevelFail"));
    seconds(2);
    EXPECT_FALSE(active("Loading"));
    EXPECT_TRUE(active("LevelFail"));
    EXPECT_FALSE(active("LevelComplete"));
    EXPECT_TRUE(zone->isLevelFailed);
    EXPECT_LT(knockedOut, 8.0);
    EXPECT_EQ(points(), 0);
}

// Driving level 1 to its end: the barrier behind the line stops the car on the road, the coins
// are paid into "Points", the balance is posted, the next level is open, the panel comes up.
TEST_F(GamePlayScene, CompletingALevelPaysPointsPostsThemAndOpensTheNext) {
    start("Env01", 0);
    world->prefs().setInt("Points", 400);
    drive(1);
    seconds(13);
    EXPECT_EQ(CoinAder::CoinAdding, 300);
    EXPECT_EQ(points(), 700);
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 1);
    EXPECT_EQ(world->prefs().getInt("unlockstatus", 0), 1);
    EXPECT_FALSE(TimerScript::ReturnFromUpdate);
    const std::vector<std::string> lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Score post Success"), lines.end());
    const rt::SceneObject& car = vehicle(0);
    EXPECT_TRUE(car.getComponent<rt::RigidBody>()->isKinematic);
    EXPECT_GT(car.transform().position().y, -1.0f);
    seconds(6);
    EXPECT_TRUE(active("LevelComplete"));
    EXPECT_FALSE(active("LevelFail"));
}

}  // namespace

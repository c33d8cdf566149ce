// The props of the shipped levels act in play: headless runs through the levels that carry them,
// a car driven into each contact prop of the car levels, the bike levels' replays riding over
// their bridges and planks, and free roam's parks worked by their levers and their wind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/replay/ReplaySession.h"
#include "cameras/SmoothFollow.h"
#include "level/LevelHandling.h"
#include "platform/assets/Assets.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerInput.h"
#include "props/AfterCollisionDestroy.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/CarController.h"
#include "vehicles/Motorcycle_Controller.h"

namespace fs = std::filesystem;

namespace {

class PropsInLevels : public TestWorld {
protected:
    void startCarLevel(int level) {
        useShippedAssets();
        CanvesController::ModeSelection = "Env01";
        LevelSelectionEnv01::LevelIsMonster = level;
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        frames(1);
    }
    void startFreeRoam() {
        useShippedAssets();
        CanvesController::ModeSelection = "FreeMode";
        ASSERT_TRUE(world->loadSceneNow("CarStuntGame"));
        frames(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

public:  // for the checks of the tables below
    rt::SceneObject& object(const std::string& name) {
        rt::SceneObject* o = named(name);
        EXPECT_NE(o, nullptr) << "no object \"" << name << "\"";
        if (!o) throw std::runtime_error(name);
        return *o;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isDestroying()) ++n;
        return n;
    }
};

// A contact prop of a car level, moved onto the red car's line 14 m ahead of its start (or, for
// one that acts under a standing wheel, to the start itself), and what shows it acted.
struct CarProp {
    int level;
    std::string prop;
    bool underTheCar;
    std::function<std::string(PropsInLevels&)> failure;  // empty when the prop did its part
};

TEST_F(PropsInLevels, EachContactPropOfTheCarLevelsReactsToTheCar) {
    const std::vector<CarProp> props = {
        {12, "Crates 12", false,
         [](PropsInLevels& t) {
             for (int k = 0; k < 3; ++k) {
                 const std::string crate = "Crates 12 Crate " + std::to_string(k);
                 if (!t.object(crate).getComponent<rt::RigidBody>()) return crate + " never took a body";
             }
             return std::string();
         }},
        {12, "Push Crate 12", false,
         [](PropsInLevels& t) {
             rt::SceneObject& crate = t.object("Push Crate 12");
             if (crate.transform().position().x < 20.0f) return std::string("the crate was not shoved down the road");
             if (crate.getComponent<AfterCollisionDestroy>()) return std::string("the knock's tidy-up never ran");
             return std::string();
         }},
        {13, "Wreck 13", false,
         [](PropsInLevels& t) {
             if (t.object("Wreck 13").activeSelf()) return std::string("the wreck is still whole");
             for (const char* piece : {"Wreck Roof", "Wreck Door", "Wreck Bonnet", "Wreck Wheel"})
                 if (t.countNamed(piece) != 1) return std::string(piece) + " did not fly off";
             return std::string();
         }},
        {13, "Fuel Barrel 13", false,
         [](PropsInLevels& t) {
             return t.object("Fuel Barrel 13 Fire").activeSelf() ? std::string() : std::string("no fire");
         }},
        {14, "Puddle 14", false,
         [](PropsInLevels& t) {
             return t.countNamed("Splash") >= 2 ? std::string() : std::string("no splash off both sides");
         }},
        {15, "Deck 15", true,
         [](PropsInLevels& t) {
             rt::SceneObject& plank = t.object("Deck 15 Plank");
             if (!plank.getComponent<rt::Animator>()->enabled()) return std::string("the plank never started");
             return plank.transform().position().y < -0.3f ? std::string() : std::string("the plank did not sink");
         }},
    };
    for (const CarProp& p : props) {
        SCOPED_TRACE(p.prop);
        startCarLevel(p.level);
        rt::SceneObject& prop = object(p.prop);
        const float y = prop.transform().position().y;
        prop.transform().setPosition({p.underTheCar ? 0.0f : 14.0f, y, 0.0f});
        if (!p.underTheCar) world->input().scripted().setAxis("Vertical", 1.0f);
        seconds(p.underTheCar ? 12.0f : 9.0f);  // the countdown, then the knock and what follows
        EXPECT_EQ(p.failure(*this), "");
    }
}

TEST_F(PropsInLevels, TheCarsTiltButtonsHoldWhileAFingerIsOnThem) {
    startCarLevel(0);
    rt::UiPointerInput pointer(*world);
    auto& car = *object("Red Racer Car").getComponent<CarController>();
    const rt::Vec2 right = rt::placementOf(object("Tilt Right")).rect.centre();
    world->input().scripted().touch(0, rt::TouchPhase::Began, right);
    frames(2);
    EXPECT_TRUE(car.Right);
    world->input().scripted().touch(0, rt::TouchPhase::Moved, right + rt::Vec2(400, 0));  // slides off
    frames(2);
    EXPECT_TRUE(car.Right) << "held while the finger stays down";
    world->input().scripted().touch(0, rt::TouchPhase::Ended, right + rt::Vec2(400, 0));
    frames(2);
    EXPECT_FALSE(car.Right);
    EXPECT_FALSE(car.Left);
}

TEST_F(PropsInLevels, TheCarCameraBacksOffAtSpeedAndClosesInWhenSlow) {
    startCarLevel(0);
    rt::SceneObject& camera = object("Main Camera");
    auto& follow = *camera.getComponent<SmoothFollow>();
    const float near = follow.distance;
    world->input().scripted().setAxis("Vertical", 1.0f);
    seconds(12.0f);
    EXPECT_GT(follow.distance, near + 1.0f) << "the animation event backs the camera off at speed";
    EXPECT_GT(follow.height, 4.5f);
    world->input().scripted().setAxis("Vertical", -1.0f);  // brakes it to a stop
    seconds(2.5f);
    world->input().scripted().setAxis("Vertical", 0.0f);
    seconds(10.0f);
    EXPECT_LT(follow.distance, near + 1.0f) << "and brings it back once the car is slow";
}

// A bike level's committed replay, played frame by frame, watching one prop.
struct BikeProp {
    std::string replay;
    std::function<std::string(rt::World&)> before;  // what must hold at the start
    std::function<std::string(rt::World&)> after;   // and once the ride has passed it
};

rt::SceneObject* find(rt::World& world, const std::string& name) {
    for (const auto& o : world.objects())
        if (o->name() == name && !o->isDestroying()) return o.get();
    return nullptr;
}

TEST(BikeLevelProps, TheRidesOverTheBridgesAndPlanksBringThemDown) {
    // Planks hold until a front wheel touches them; a ride drops those its front wheel rolled
    // over (a wheelie spares some).
    const auto planks = [](const std::string& prefix, int count, int wantLoose) {
        return [=](rt::World& w) {
            int loose = 0;
            for (int k = 1; k <= count; ++k) {
                rt::SceneObject* plank = find(w, prefix + std::to_string(k));
                if (!plank) return prefix + std::to_string(k) + " is missing";
                if (!plank->getComponent<rt::RigidBody>()->isKinematic) ++loose;
            }
            return loose >= wantLoose && (wantLoose > 0 || loose == 0)
                       ? std::string()
                       : std::to_string(loose) + " planks loose, wanted " + (wantLoose ? "at least " : "") +
                             std::to_string(wantLoose);
        };
    };
    const auto bridge = [](const std::string& name, int count, bool wantGone) {
        return [=](rt::World& w) {
            for (int k = 1; k <= count; ++k) {
                const std::string plank = name + " Plank " + std::to_string(k);
                if ((find(w, plank) == nullptr) != wantGone)
                    return plank + (wantGone ? " still stands" : " is missing");
            }
            if ((find(w, name) == nullptr) != wantGone) return name + (wantGone ? " outlived its planks" : " is gone");
            return std::string();
        };
    };
    const std::vector<BikeProp> props = {
        {"bike/env02-level-11.replay", planks("Level 11 Plank ", 10, 0), planks("Level 11 Plank ", 10, 3)},
        {"bike/env02-level-12.replay", bridge("Level 12 Bridge 1", 5, false), bridge("Level 12 Bridge 1", 5, true)},
        {"bike/env02-level-15.replay", bridge("Level 15 Bridge 1", 4, false), bridge("Level 15 Bridge 1", 4, true)},
        {"bike/levelmode-level-11.replay", planks("Hurdle Level 11 Plank ", 8, 0),
         planks("Hurdle Level 11 Plank ", 8, 3)},
        {"bike/levelmode-level-13.replay", bridge("Hurdle Level 13 Bridge 1", 4, false),
         bridge("Hurdle Level 13 Bridge 1", 4, true)},
        {"bike/levelmode-level-15.replay", bridge("Hurdle Level 15 Bridge 1", 4, false),
         bridge("Hurdle Level 15 Bridge 1", 4, true)},
    };
    const fs::path replays = fs::path(STUNTGAME_ASSETS_DIR) / ".." / "tests" / "replays";
    for (const BikeProp& p : props) {
        SCOPED_TRACE(p.replay);
        std::string error;
        const auto replay = replay::loadReplay((replays / p.replay).string(), rt::defaultAssetsDir(), &error);
        ASSERT_TRUE(replay) << error;
        auto session = replay::ReplaySession::open(*replay, rt::defaultAssetsDir(), &error);
        ASSERT_TRUE(session) << error;
        session->step();
        EXPECT_EQ(p.before(session->world()), "");
        while (!session->result()) session->step();
        EXPECT_EQ(*session->result(), replay::AttemptResult::Finished);
        for (int i = 0; i < 240; ++i) session->step();  // the last planks drop and go
        EXPECT_EQ(p.after(session->world()), "");
        rt::StaticFields::resetAll();
    }
}

// A bike too slow for a gap falls into it: it crashes in the pit under the gap, just below the
// landing's edge, instead of dropping to the ground far below and riding on under the track.
TEST_F(PropsInLevels, ABikeTooSlowForAGapCrashesInThePitUnderIt) {
    useShippedAssets();
    CanvesController::ModeSelection = "Env02";
    LevelSelectionNewWorking::LevelIs = 1;  // level 2: 40 m of flat, a kicker, an 8 m gap 2.5 m down
    ASSERT_TRUE(world->loadSceneNow("CarStuntGame"));
    frames(1);
    world->input().scripted().setAxis("Vertical", 1);
    seconds(1.5f);
    world->input().scripted().setAxis("Vertical", 0);  // rolls up the kicker and off its lip
    rt::SceneObject& body = object("body");
    for (int frame = 0; frame < 12 * 60 && !Motorcycle_Controller::crash; ++frame) frames(1);
    ASSERT_TRUE(Motorcycle_Controller::crash) << "the bike is at " << body.transform().position().x;
    const rt::Vec3 at = body.transform().position() - object("Level 2").transform().position();
    EXPECT_GT(at.x, 46.0f) << "past the lip";
    EXPECT_LT(at.x, 54.0f) << "short of the landing";
    EXPECT_GT(at.y, -3.0f) << "the landing lies at -1.25, the ground at about -4.9";
}

TEST_F(PropsInLevels, TheWindOfWindRidgePushesTheBike) {
    for (const bool windy : {false, true}) {
        SCOPED_TRACE(windy ? "in the wind" : "in still air");
        startFreeRoam();
        object("Stunt Parks").getComponent<LevelHandling>()->LevelBTNCtr(2);
        frames(1);
        ASSERT_TRUE(object("Wind Ridge").activeInHierarchy());
        EXPECT_FALSE(object("Parks Bar").activeInHierarchy()) << "the parks bar goes once a park is picked";
        rt::SceneObject& body = object("body");
        // The wind brought to the bike standing at the start, rather than the bike into the wind.
        if (windy) object("Ridge Wind").transform().setPosition(body.transform().position());
        seconds(1.5f);
        const float vx = body.getComponent<rt::RigidBody>()->velocity().x;
        if (windy) {
            EXPECT_LT(vx, -0.5f) << "the headwind blows the bike back";
        } else {
            EXPECT_GT(vx, -0.2f);
        }
    }
}

TEST_F(PropsInLevels, CraneYardsLeversWorkItsMachines) {
    startFreeRoam();
    object("Stunt Parks").getComponent<LevelHandling>()->LevelBTNCtr(1);
    frames(1);
    rt::SceneObject& gate = object("Yard Gate Arm");
    rt::SceneObject& boom = object("Yard Crane Boom");
    rt::SceneObject& loader = object("Yard Loader Arm");
    const float gateY = gate.transform().position().y;
    const float boomTurn = boom.transform().localEulerAngles().y;
    const float loaderTilt = loader.transform().localEulerAngles().z;
    auto& keys = world->input().scripted();
    keys.key(rt::KeyCode::X, true);
    keys.key(rt::KeyCode::C, true);  // lift
    seconds(1.0f);
    keys.key(rt::KeyCode::C, false);
    keys.key(rt::KeyCode::N, true);  // swing
    seconds(1.0f);
    EXPECT_GT(gate.transform().position().y, gateY + 2.0f) << "the gate arm lifts";
    EXPECT_GT(loader.transform().localEulerAngles().z, loaderTilt + 20.0f) << "the loader's arm lifts";
    EXPECT_GT(std::abs(boom.transform().localEulerAngles().y - boomTurn), 20.0f) << "the crane swings";
    // The ram stays aimed at its end on the boom as the boom swings.
    rt::SceneObject& ram = object("Yard Crane Ram Base");
    const rt::Vec3 toEnd =
        glm::normalize(object("Yard Crane Ram End").transform().position() - ram.transform().position());
    EXPECT_GT(glm::dot(ram.transform().rotation() * rt::Vec3(0, 0, 1), toEnd), 0.999f);
}

}  // namespace

// The moving obstacles: arms between limits, the pendulum, wind on a body, the particle triggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiPointerInput.h"

namespace {

// Steps small obstacle scenes through a known amount of game time and compares the resulting
// angles, positions, velocities and sound events with figures worked out by hand. A test loads its
// scene first, because the lookups by name search the loaded world, then holds scripted keys or
// touches and advances the frames. Keys stay held until they are released, so a later phase of a
// test inherits whatever the earlier one left down. Sixty default frames make one second, which is
// how the frame counts turn into degrees and metres.
class MovingPropsTest : public TestWorld {
protected:
    void hold(std::initializer_list<rt::KeyCode> keys, bool down = true) {
        for (rt::KeyCode k : keys) world->input().scripted().key(k, down);
    }
    // A missing name throws, so a renamed scene object fails the test with its name instead of
    // dereferencing null. The lookup is repeated at each call and nothing is cached.
    const rt::Transform& at(const std::string& name) {
        rt::SceneObject* o = world->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return o->transform();
    }
    // Signed, in (-180, 180].
    float rollOf(const std::string& name) { return rt::deltaAngle(0.0f, at(name).localEulerAngles().z); }
    // Nothing here empties the event log, so this is a running total: callers compare it with
    // everything played so far, such as 10 before a pause and 12 two frames after it.
    int plays(const std::string& objectName) {
        const auto& events = world->audio().events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const rt::AudioEvent& e) {
            return e.kind == rt::AudioEvent::Kind::Play && e.object == objectName;
        }));
    }
};

TEST_F(MovingPropsTest, LimitsSetTheWrongWayRoundTurnTheArmAsIfSwapped) {
    ASSERT_TRUE(world->loadSceneNow("moving_arms"));
    frames(1);
    hold({rt::KeyCode::A, rt::KeyCode::W});
    frames(60);  // 50 degrees a second would pass 30
    for (const char* arm : {"Arm In Order", "Arm Swapped"}) EXPECT_NEAR(rollOf(arm), 30.0f, 1e-3f) << arm;

    // A stays down from the first phase; only the direction key changes. From 30 to -10 is 40
    // degrees, 0.8 s at 50 degrees a second, so two seconds end well inside the stop.
    hold({rt::KeyCode::W}, false);
    hold({rt::KeyCode::S});
    frames(120);
    for (const char* arm : {"Arm In Order", "Arm Swapped"}) EXPECT_NEAR(rollOf(arm), -10.0f, 1e-3f) << arm;

    // The order shows at the lower limit: forward first gives -10 + 0.83 and back returns it to
    // -10. With back first, the step down would be stopped at -10 and the arm would be left near
    // -9.17.
    hold({rt::KeyCode::W});  // all three: forward, then back, in the same frame
    frames(30);
    for (const char* arm : {"Arm In Order", "Arm Swapped"}) EXPECT_NEAR(rollOf(arm), -10.0f, 1e-3f) << arm;
}

TEST_F(MovingPropsTest, AnArmStepThatWouldPassItsLimitIsNotTakenButAShorterOneIs) {
    ASSERT_TRUE(world->loadSceneNow("moving_arms"));
    frames(1);
    hold({rt::KeyCode::A, rt::KeyCode::W});
    // The frame length sets the step size: at 60 degrees a second, 1/60 s is 1 degree and 1/120 s
    // is half a degree. A step cut short at the limit would read 10 here, so 9.5 shows that it is
    // refused whole.
    frames(3, 1.0f / 60.0f);  // 1 degree a frame from 9.5 would reach 10.5, past the limit of 10
    EXPECT_NEAR(rollOf("Lift Arm"), 9.5f, 1e-3f);
    // Arm and plate always add up to 9.5 in this test: 9.5 + 0, then 10 - 0.5, then 9 + 0.5. A
    // refused arm step must therefore leave the plate alone too, or it would tilt.
    EXPECT_NEAR(rollOf("Lift Plate"), 0.0f, 1e-3f);

    frames(1, 1.0f / 120.0f);  // half a degree lands on the limit itself
    EXPECT_NEAR(rollOf("Lift Arm"), 10.0f, 1e-3f);
    EXPECT_NEAR(rollOf("Lift Plate"), -0.5f, 1e-3f) << "the plate turns back to stay level";

    hold({rt::KeyCode::W}, false);
    hold({rt::KeyCode::S});  // forward held no more: back comes down from the limit
    frames(1, 1.0f / 60.0f);
    EXPECT_NEAR(rollOf("Lift Arm"), 9.0f, 1e-3f);
    EXPECT_NEAR(rollOf("Lift Plate"), 0.5f, 1e-3f);
}

TEST_F(MovingPropsTest, APendulumPlacedNear180DegreesSwingsByItsAngleEachWay) {
    ASSERT_TRUE(world->loadSceneNow("moving_pendulum"));
    float lowest = 1e9f, highest = -1e9f;
    frames(2);  // the first physics step falls in the second frame
    // The swing runs from 140 to 200 degrees and so crosses 180, where a raw angle can jump to
    // -180. Measured from the rest angle of 170 it stays continuous: 200 and -160 both give +30.
    const float first = rt::deltaAngle(170.0f, at("Swing").eulerAngles().z);
    for (int i = 0; i < 300; ++i) {  // 5 s: more than one swing of 2π / 1.5 s
        frames(1);
        const rt::Vec3 e = at("Swing").eulerAngles();
        // Checked in every frame, since the swing may change only z; a rotation rebuilt wrongly
        // near 180 degrees could show up as a jump in x or y.
        ASSERT_NEAR(e.y, 40.0f, 1e-2f);
        ASSERT_NEAR(e.x, 0.0f, 1e-2f);
        const float offset = rt::deltaAngle(170.0f, e.z);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
    }
    EXPECT_NEAR(first, -30.0f, 0.1f) << "it starts at the -angle end";
    EXPECT_NEAR(lowest, -30.0f, 0.1f);
    EXPECT_NEAR(highest, 30.0f, 0.1f);
}

TEST_F(MovingPropsTest, SpinnersTurnAboutTheirOwnUpOrTheWorldZAndTheSliderAlongWorldZ) {
    ASSERT_TRUE(world->loadSceneNow("moving_spinners"));
    // Copies of the starting axes, taken before the first frame. The later checks are relative to
    // them, so they hold however the scene has tilted the objects.
    const rt::Vec3 spinnerUp = at("Spinner").up(), spinnerRight = at("Spinner").right();
    const rt::Vec3 bladeUp = at("Blade").up();
    float nearest = 1e9f, farthest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const rt::Vec3 p = at("Slider").position();
        ASSERT_NEAR(p.x, 1.0f, 1e-5f);
        ASSERT_NEAR(p.y, 2.0f, 1e-5f);
        nearest = std::min(nearest, p.z);
        farthest = std::max(farthest, p.z);
        if (i == 59) {  // one second: a quarter turn each
            EXPECT_LT(glm::distance(at("Spinner").up(), spinnerUp), 1e-4f);
            // A quarter turn about its own up leaves up unchanged and brings forward to where
            // right was, which also fixes the direction of the turn.
            EXPECT_LT(glm::distance(at("Spinner").forward(), spinnerRight), 1e-3f);
            // The turn is applied on the left of the starting up vector, so it is about the
            // world's z axis and not the blade's own.
            EXPECT_LT(glm::distance(at("Blade").up(), rt::angleAxis(90.0f, rt::axis::forward) * bladeUp), 1e-3f);
            EXPECT_LT(glm::distance(at("Blade").position(), rt::Vec3(2, 1, 0)), 1e-4f);
        }
    }
    // The slider swings 5 to each side of z = 3, from -2 to 8, and reaches both ends within the
    // two seconds. The tolerance allows for frames that sample just beside an end.
    EXPECT_NEAR(nearest, 3.0f - 5.0f, 0.05f);
    EXPECT_NEAR(farthest, 3.0f + 5.0f, 0.05f);
}

// One row of the wind test. The name becomes part of the generated test name, so it must be unique
// and made of letters, digits or underscores.
struct WindCase {
    const char* name;
    bool windBlows;
    float speedAfterOneSecond;
};

class WindZonTest : public MovingPropsTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindZonTest, TheFieldsOnTheProxyParticleReachTheBody) {
    ASSERT_TRUE(world->loadSceneNow("moving_wind"));
    // Switched before the first frame, so that the whole second is spent either with the field or
    // without it.
    world->find("Wind")->setActive(GetParam().windBlows);
    frames(60);
    const rt::Vec3 v = world->find("Balloon")->getComponent<rt::RigidBody>()->velocity();
    EXPECT_NEAR(v.z, GetParam().speedAfterOneSecond, 0.2f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    const auto* particles = world->find("Balloon")->getComponent<rt::ParticleSystem>();
    // The body's velocity is taken from a single proxy particle, so the count must still be one
    // after a second.
    ASSERT_EQ(particles->particleCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Wind, WindZonTest,
                         ::testing::Values(WindCase{"WindOfFive", true, 5.0f}, WindCase{"NoField", false, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MovingPropsTest, AParticleTimerOfIntervalZeroRestartsEveryFrameThatTimePasses) {
    ASSERT_TRUE(world->loadSceneNow("moving_particles"));
    frames(5);  // the delay of 0.09 s is not over
    EXPECT_EQ(plays("Sparks"), 0);
    EXPECT_FALSE(world->find("Sparks")->getComponent<rt::ParticleSystem>()->isPlaying());

    // Five frames make 0.083 s and six make 0.1 s, so the 0.09 s delay ends in the sixth. Frames 6
    // to 15 then give ten plays.
    frames(10);
    EXPECT_EQ(plays("Sparks"), 10);  // from the sixth frame on, each one
    EXPECT_TRUE(world->find("Sparks")->getComponent<rt::ParticleSystem>()->isPlaying());

    // With an interval of zero, a plain comparison of elapsed time with the interval would hold
    // even when no time passes; the pause tells the two apart.
    world->time().timeScale = 0.0f;
    frames(10);
    EXPECT_EQ(plays("Sparks"), 10) << "paused, no game time passes and nothing restarts";
    world->time().timeScale = 1.0f;
    frames(2);
    EXPECT_EQ(plays("Sparks"), 12);
}

TEST_F(MovingPropsTest, TouchingTheColliderRestartsItsParticles) {
    rt::UiPointerInput pointer(*world);
    ASSERT_TRUE(world->loadSceneNow("moving_particles"));
    frames(2);
    const rt::Vec2 centre = world->screenSize() / 2.0f;
    const rt::Vec2 corner{10, 10};  // beside the crate

    // The miss is pressed and released before the hit, which uses another finger, so the two
    // touches cannot be taken for one drag onto the crate.
    world->input().scripted().touch(0, rt::TouchPhase::Began, corner);
    frames(1);
    world->input().scripted().touch(0, rt::TouchPhase::Ended, corner);
    frames(1);
    EXPECT_EQ(plays("Button Crate"), 0);

    world->input().scripted().touch(1, rt::TouchPhase::Began, centre);
    frames(1);
    EXPECT_EQ(plays("Button Crate"), 1);
    EXPECT_TRUE(world->find("Button Crate")->getComponent<rt::ParticleSystem>()->isPlaying());
    frames(3);  // a finger held still presses once
    EXPECT_EQ(plays("Button Crate"), 1);
}

}  // namespace

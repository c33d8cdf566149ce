// The level timers: the start countdown that holds the cars, the level countdown in seconds with
// its ten-seconds warning and its end at 1 s, the minutes-and-seconds countdown with its time-up
// reward, and the restoring of normal speed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "audio/SoundManager.h"
#include "level/BodyTriggerFail.h"
#include "level/CountDown.h"
#include "level/TimeCounter.h"
#include "level/TimeManagerScript.h"
#include "level/TimerScript.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/physics/VehicleController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {

// Plays small timer scenes frame by frame and checks what the timers leave behind in labels,
// enabled flags, audio events, saved numbers and the world's clock. The level timer's state,
// `timeLeft` and `ReturnFromUpdate`, sits in statics that outlive a scene, so tests set both by
// hand where their starting values matter. One fixture offers lookups and a wait measured in game
// time; a second builds on it with a loaded minutes scene and saved coins. The car type adds
// nothing of its own but a fixed speed of 0, as the tests read only whether it is enabled.
class TimerTestCar : public rt::VehicleController {
public:
    float speedKmh() const override { return 0; }
    static void describe(rt::ClassBuilder<TimerTestCar>&) {}
};
RT_REGISTER_COMPONENT(TimerTestCar)

class Timers : public TestWorld {
protected:
    template <class T>
    T& component(const std::string& objectName) {
        // Throws instead of returning null, because callers get a reference. `find` does not see
        // an object that is switched off, so a label on a hidden panel ends the test here too.
        rt::SceneObject* found = world->find(objectName);
        if (!found || !found->getComponent<T>()) throw std::runtime_error("no component on " + objectName);
        return *found->getComponent<T>();
    }
    const std::string& label(const std::string& objectName) { return component<rt::Text>(objectName).text; }
    // Counts the Play events recorded for one object, so a sound started twice gives 2 even if the
    // first had not finished.
    int playsOn(const std::string& objectName) const {
        int plays = 0;
        for (const auto& e : world->audio().events())
            plays += e.kind == rt::AudioEvent::Kind::Play && e.object == objectName;
        return plays;
    }
    // Runs frames until `done` holds, at most `limit` seconds of game time; the game time taken.
    template <class Done>
    double runUntil(Done done, double limit) {
        // `done` is tested before the first frame, so a condition that already holds runs none.
        // The last frame may carry the result slightly past `limit`.
        const double from = world->time().time;
        while (!done() && world->time().time - from < limit) frames(1);
        return world->time().time - from;
    }
};

TEST_F(Timers, StartCountdownHoldsTheCarsCountsDownThenReleasesThemAndStartsTheLevelTimer) {
    TimerScript::timeLeft = 30.0f;
    // Frame 6 below expects this to be false again, so starting the scene has to clear a flag
    // carried over from the level before.
    TimerScript::ReturnFromUpdate = true;  // left running by the previous level
    ASSERT_TRUE(world->loadSceneNow("timer_start"));
    std::vector<TimerTestCar*> cars;
    for (const char* name : {"Car A", "Car B", "Car C"}) cars.push_back(&component<TimerTestCar>(name));
    rt::SceneObject* countdown = world->find("Start Countdown");
    // Any car that differs from the first is reported without leaving the lambda, so the caller
    // still gets a value to compare.
    auto carsDrivable = [&] {
        for (const TimerTestCar* car : cars) {
            if (car->enabled() != cars.front()->enabled()) ADD_FAILURE() << "the cars differ";
        }
        return cars.front()->enabled();
    };

    // Time left is 3.7 s less frame / 60, and the label shows it rounded to the nearest whole:
    // frame 30 gives 3.7 - 0.5 = 3.2 and "3", frame 126 gives 1.6 and "2".
    struct Checkpoint {
        int frame;  // of 1/60 s; the countdown starts at 3.7 s
        const char* label;
        bool drivable;
        bool levelTimerRunning;
    };
    const Checkpoint checkpoints[] = {
        {6, "4", false, false},    // 3.6 s left
        {30, "3", false, false},   // 3.2 s
        {90, "2", false, false},   // 2.2 s
        {126, "2", false, false},  // 1.6 s
        {134, "2", true, false},   // 1.5 s and a float hair: released, the label keeps its last number
        {138, "2", true, false},   // 1.4 s
        {198, "2", true, false},   // 0.4 s
        {210, "2", true, true},    // 0.2 s: done
    };
    int at = 0;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        // The table holds frames counted from the load, so only the difference is run: from 6 to
        // 30 is 24 frames.
        frames(c.frame - at);
        at = c.frame;
        if (c.label) {
            EXPECT_EQ(label("Start Label"), c.label);
        }
        EXPECT_EQ(carsDrivable(), c.drivable);
        EXPECT_EQ(TimerScript::ReturnFromUpdate, c.levelTimerRunning);
        // The countdown switches itself off when done, and `find` would then miss it; the pointer
        // taken while it was on still answers.
        EXPECT_EQ(countdown->activeSelf(), !c.levelTimerRunning);
        if (!c.levelTimerRunning) {
            EXPECT_FLOAT_EQ(TimerScript::timeLeft, 30.0f);
        }
    }
    // Released at 0.3 s left, a few frames ago.
    const float released = TimerScript::timeLeft;
    // From 0.3 s left to 0.2 s left is about 6 frames, so roughly 0.1 s has been counted and the
    // value should be near 29.9.
    EXPECT_GT(released, 29.8f);
    EXPECT_LT(released, 30.0f);
    frames(60);
    // Comparing two readings 60 frames apart checks the rate alone, whatever frame the release
    // fell on.
    EXPECT_NEAR(released - TimerScript::timeLeft, 1.0f, 1e-3f);
    EXPECT_TRUE(carsDrivable());
}

TEST_F(Timers, LevelTimerStopsAtOneSecondAndWarnsOnceAtTenPointSeven) {
    TimerScript::timeLeft = 12.0f;
    ASSERT_TRUE(world->loadSceneNow("timer_level"));
    frames(1);
    EXPECT_FLOAT_EQ(TimerScript::timeLeft, 12.0f) << "nothing counts before the start countdown ends";
    // Set by hand, as this scene is played without waiting for a start countdown.
    TimerScript::ReturnFromUpdate = true;

    std::vector<std::string> labels;
    float leftAtWarning = -1.0f;
    // The condition doubles as the recorder: it runs before each frame and once more after the
    // last, so every label change is noted, the final "1" included, and the warning is caught at
    // the end of the frame that played it.
    const double ran = runUntil(
        [&] {
            if (labels.empty() || labels.back() != label("Level Label")) labels.push_back(label("Level Label"));
            if (leftAtWarning < 0 && playsOn("Ten Seconds") > 0) leftAtWarning = TimerScript::timeLeft;
            return !TimerScript::ReturnFromUpdate;
        },
        20.0);
    EXPECT_NEAR(ran, 11.0, 2.5 * kFrame);
    const std::vector<std::string> expected = {"", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
    EXPECT_EQ(labels, expected);
    // The timer ends between one and two frames below 1 s: with frames of 1/60 s, above 0.9667 and
    // up to about 0.9833.
    EXPECT_GT(TimerScript::timeLeft, 1.0f - 2 * kFrame);
    EXPECT_LE(TimerScript::timeLeft, 1.0f - kFrame + 1e-5f);
    EXPECT_GT(leftAtWarning, 10.7f - kFrame);
    EXPECT_LE(leftAtWarning, 10.7f);

    const float stoppedAt = TimerScript::timeLeft;
    frames(120);
    EXPECT_FLOAT_EQ(TimerScript::timeLeft, stoppedAt);
    EXPECT_EQ(label("Level Label"), "1");

    // Counting past 10.7 s again does not repeat the warning of this component.
    TimerScript::timeLeft = 12.0f;
    TimerScript::ReturnFromUpdate = true;
    // 150 frames are 2.5 s, taking 12 down to about 9.5, well past the 10.7 s mark.
    frames(150);
    EXPECT_LT(TimerScript::timeLeft, 10.0f);
    EXPECT_EQ(playsOn("Ten Seconds"), 1);
    int warnings = 0;
    for (const auto& line : logLines()) warnings += line == "TenSec: True";
    EXPECT_EQ(warnings, 1);
}

TEST_F(Timers, LevelFailsOnTimeWithinHalfASecondOfTheLastSecond) {
    TimerScript::timeLeft = 3.0f;
    ASSERT_TRUE(world->loadSceneNow("timer_fail"));
    frames(1);
    TimerScript::ReturnFromUpdate = true;
    runUntil([] { return TimerScript::timeLeft <= 1.0f; }, 5.0);
    rt::SceneObject* panel = world->find("Fail Panel");
    ASSERT_EQ(panel, nullptr) << "the panel is still off";
    // The panel opens 1 s after the fail check that sees the time run out.
    const double ran = runUntil([&] { return world->find("Fail Panel") != nullptr; }, 3.0);
    // The shortest wait is the 1 s delay alone, when a check comes at once. The longest adds the
    // half second between checks, when one has just been missed.
    EXPECT_GE(ran, 1.0 - 1e-6);
    EXPECT_LE(ran, 1.5 + 2 * kFrame);
    EXPECT_EQ(label("Level Label"), "1");
}

TEST_F(Timers, AFrameLongerThanTheTimeLeftAsksTheFailComponentToFailTheLevel) {
    // Raised so that the 1.6 s frame below counts whole and takes 1.5 s to about -0.1 in a single
    // step, jumping over the usual stop at 1 s.
    world->time().maximumDeltaTime = 2.0f;
    {
        SCOPED_TRACE("no fail component in the scene");
        ASSERT_TRUE(world->loadSceneNow("timer_level"));
        frames(1);
        TimerScript::timeLeft = 1.5f;
        TimerScript::ReturnFromUpdate = true;
        world->frame(1.6f);
        frames(2);
        EXPECT_LT(TimerScript::timeLeft, 0.0f);
        EXPECT_EQ(logLines(), std::vector<std::string>{"TenSec: True"}) << "and nothing else";
    }
    ASSERT_TRUE(world->loadSceneNow("timer_fail"));
    frames(1);
    auto& fail = component<BodyTriggerFail>("Car Body");
    // Makes sure the component whose checks are cancelled next is the one reached through the
    // static instance.
    ASSERT_EQ(BodyTriggerFail::instance.get(), &fail);
    fail.cancelInvoke();  // its own checks would fail the level too; only the timer's call is left
    fail.health = -1.0f;
    TimerScript::timeLeft = 1.5f;
    TimerScript::ReturnFromUpdate = true;
    world->frame(1.6f);
    EXPECT_FALSE(fail.isInvoking("loading"));
    // One ordinary frame is longer than the 0.01 s delay, so it is enough to run the pending call;
    // the check before it shows that the long frame did not make that call itself.
    frames(1);
    EXPECT_TRUE(fail.isInvoking("loading")) << "CallFail ran 0.01 s after the long frame";
}

class MinutesTimer : public Timers {
protected:
    void SetUp() override {
        Timers::SetUp();
        // Saved before the load, so components that read the coins as the scene starts find 100
        // and a reward of 25.
        world->prefs().setInt(keys::coins, 100);
        world->prefs().setInt(keys::setcoin, 25);
        ASSERT_TRUE(world->loadSceneNow("timer_minutes"));
        frames(1);
        counter = &component<TimeCounter>("Minutes Timer");
        music = world->find("Sound Manager");
        ASSERT_EQ(SoundManager::Instance.get(), music->getComponent<SoundManager>());
        // Cleared last, so a stop recorded while the scene was starting is not taken for the one
        // at time-up.
        world->audio().clearEvents();
    }
    bool musicStopped() const {
        for (const auto& e : world->audio().events()) {
            if (e.kind == rt::AudioEvent::Kind::Stop && e.object == "Sound Manager") return true;
        }
        return false;
    }
    // Both pointers belong to the loaded scene and hold only while it stays loaded.
    TimeCounter* counter = nullptr;
    rt::SceneObject* music = nullptr;
};

TEST_F(MinutesTimer, LabelShowsMinutesAndSecondsWithALeadingZeroUpToNine) {
    // The zero is added for values up to 9 and the seconds are not rounded, so 9 gives "2:09"
    // while 9.5 gives "2:9.5". The fields are written directly, as the label follows them without
    // the timer being started.
    struct Case {
        float minutes, seconds;
        const char* shown;
    } cases[] = {{2, 5, "2:05"}, {2, 45, "2:45"}, {2, 9, "2:09"},    {2, 10, "2:10"},
                 {2, 0, "2:00"}, {0, 0, "0:00"},  {12, 59, "12:59"}, {2, 9.5f, "2:9.5"}};
    for (const Case& c : cases) {
        counter->Minutes = c.minutes;
        counter->Seconds = c.seconds;
        frames(1);
        EXPECT_EQ(label("Timer Label"), c.shown);
    }
}

TEST_F(MinutesTimer, TicksOncePerSecondThenPaysTheRewardSilencesTheLevelAndStopsTime) {
    counter->StartTime();
    // The counter starts at 1:02, which is 62 ticks. After 3.5 s three have passed, giving 0:59;
    // after 61.5 s one is left. Reading half-way between ticks keeps small frame drift from
    // changing the answer.
    struct Checkpoint {
        double at;  // game seconds after StartTime, half-way between ticks
        const char* shown;
    } checkpoints[] = {{0.5, "1:02"},  {1.5, "1:01"},  {2.5, "1:00"}, {3.5, "0:59"},
                       {52.5, "0:10"}, {53.5, "0:09"}, {61.5, "0:01"}};
    const double from = world->time().time;
    for (const Checkpoint& c : checkpoints) {
        runUntil([&] { return world->time().time - from >= c.at; }, 100.0);
        EXPECT_EQ(label("Timer Label"), c.shown) << "at " << c.at << " s";
    }
    EXPECT_EQ(world->find("Time Up Panel"), nullptr);
    EXPECT_EQ(world->prefs().getInt(keys::coins), 100);
    EXPECT_FALSE(musicStopped());

    // Waits for the stop itself: once the time scale is 0, game time no longer moves and the limit
    // could not end the loop.
    runUntil([&] { return world->time().timeScale == 0.0f; }, 1.0);
    EXPECT_NE(world->find("Time Up Panel"), nullptr);
    EXPECT_EQ(world->prefs().getInt(keys::coins), 125);
    EXPECT_EQ(label("Coins Label"), "125");
    EXPECT_EQ(world->find("All Audio Sources"), nullptr);
    EXPECT_TRUE(musicStopped());
    // Frames still run while time stands, so a reward paid again on a later frame would show as
    // 150.
    frames(120);
    EXPECT_EQ(label("Timer Label"), "0:00");
    EXPECT_EQ(world->prefs().getInt(keys::coins), 125) << "paid once";
}

TEST_F(MinutesTimer, ACounterWithNothingLeftStopsWithoutTheRewardInsteadOfTickingIntoNegativeMinutes) {
    struct Case {
        const char* how;
        float minutes, seconds;
        // Called after `StartTime` and before any frame, so it changes the counter while the first
        // tick is still waiting; null leaves the counter as set.
        void (TimeCounter::*beforeTheTick)();
    } cases[] = {
        {"set as 0:00", 0, 0, nullptr},
        {"zeroed while a tick waits", 1, 2, &TimeCounter::StopTimer},
        {"a second taken off 0:00", 0, 0, &TimeCounter::MinusSeconds},
        {"a minute taken off 0:30", 0, 30, &TimeCounter::MinusMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        counter->Minutes = c.minutes;
        counter->Seconds = c.seconds;
        counter->StartTime();
        // std::invoke rather than (field->*method)(): g++ 12 with -fsanitize=vptr miscompiles that
        // form on a field of the fixture and calls through an unset `this` (docs/testing.md).
        if (c.beforeTheTick) std::invoke(c.beforeTheTick, counter);
        // 300 frames are 5 s, room for several ticks if the counter wrongly went on. The cases
        // share one counter, so each must also end with no tick left over for the next.
        frames(300);
        EXPECT_EQ(label("Timer Label"), "0:00");
        EXPECT_EQ(world->scheduler().routineCount(), 0u) << "no tick is waiting";
        EXPECT_EQ(world->find("Time Up Panel"), nullptr);
        EXPECT_EQ(world->prefs().getInt(keys::coins), 100);
        EXPECT_EQ(world->time().timeScale, 1.0f);
        EXPECT_FALSE(musicStopped());
    }
}

TEST_F(Timers, DoOneRestoresTheStartingStepAndNormalSpeedAfterSlowMotion) {
    // Set before the component exists and has its first frame, so 0.01 is the step it can
    // remember. The later 0.0025 is the slowed step, a quarter of it, and `DoOne` must not bring
    // that one back.
    world->time().fixedDeltaTime = 0.01f;
    auto& speed = world->createObject("Time Manager").addComponent<TimeManagerScript>();
    frames(1);
    world->time().fixedDeltaTime = 0.0025f;
    world->time().timeScale = 0.25f;
    speed.DoSlowMotiong();
    EXPECT_EQ(world->time().timeScale, 0.25f);
    speed.DoOne();
    EXPECT_EQ(world->time().fixedDeltaTime, 0.01f);
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

}  // namespace

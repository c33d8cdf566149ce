// Delayed calls and waiting routines: when they run under the scaled clock, what runs in which
// flush, and that they lapse with their component and stop with their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Registration.h"

namespace {

// Runs the delayed calls and coroutines of a component through counted frames and compares the
// "what@frame" lines they leave with an exact expected order. RtTimer writes the lines, journal()
// hands them over and empties the store, and the guard counts routine bodies that have begun and
// are not yet destroyed, so a test sees both what ran and what was released. Both globals outlast
// a single world, so SetUp resets them, and tests that build a world per case empty the journal by
// reading it.
std::vector<std::string> g_journal;
int g_liveRoutineFrames = 0;  // routine frames whose locals are alive

// A local of a routine: tells whether the routine's frame has been destroyed.
struct RtFrameGuard {
    // Runs when the routine body reaches its guard, not when the coroutine object is created. The
    // destructor runs when the body ends or when a suspended frame is destroyed.
    RtFrameGuard() { ++g_liveRoutineFrames; }
    ~RtFrameGuard() { --g_liveRoutineFrames; }
    // A copy would be destroyed without having been counted, which would push the total below the
    // real number.
    RtFrameGuard(const RtFrameGuard&) = delete;
    RtFrameGuard& operator=(const RtFrameGuard&) = delete;
};

// Journals "what@frame" from its delayed calls and routines.
class RtTimer : public rt::Component {
public:
    void Ring() { note("Ring"); }
    void Tick() { note("Tick"); }
    void Chain() {
        note("Chain");
        // A zero delay makes the call due at once, which lets a test check that a flush does not
        // pick up calls queued while it runs.
        invoke(&RtTimer::Ring, 0.0f);  // queued during the flush
    }
    rt::Routine Nap() {
        RtFrameGuard guard;
        co_await rt::WaitSeconds{1.4f};
        note("Nap");
    }
    rt::Routine Pulse() {
        RtFrameGuard guard;
        for (;;) {
            note("Pulse");
            co_await rt::NextFrame{};
        }
    }
    // Passes through each kind of wait in turn, so the frame numbers in its lines show when each
    // one resumes.
    rt::Routine Steps() {
        RtFrameGuard guard;
        note("begin");
        co_await rt::NextFrame{};
        note("next");
        co_await rt::EndOfFrame{};
        note("endOfFrame");
        co_await rt::WaitSeconds{0.1f};
        note("waited");
        co_await rt::NextFrame{};
        note("end");
    }
    // Runs `act` from inside the routine, between two waits.
    rt::Routine Meddle(std::function<void(RtTimer&)> act) {
        RtFrameGuard guard;
        co_await rt::NextFrame{};
        act(*this);
        note("acted");
        co_await rt::NextFrame{};
        note("after");
    }
    // Makes these members reachable by name. Methods and routines are registered separately, so
    // "Ring" can be invoked but not started, and "Nap" the other way round. Steps and Meddle are
    // left out and are started by calling them directly.
    static void describe(rt::ClassBuilder<RtTimer>& c) {
        c.method("Ring", &RtTimer::Ring);
        c.method("Tick", &RtTimer::Tick);
        c.method("Chain", &RtTimer::Chain);
        c.routine("Nap", &RtTimer::Nap);
        c.routine("Pulse", &RtTimer::Pulse);
    }

private:
    // The number is read when the line is written; anything noted before the first frame carries
    // @0.
    void note(const std::string& what) { g_journal.push_back(what + "@" + std::to_string(world().time().frameCount)); }
};

}  // namespace

RT_REGISTER_COMPONENT(RtTimer)

namespace {

using Lines = std::vector<std::string>;

class RuntimeScheduler : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        g_journal.clear();
        g_liveRoutineFrames = 0;
        // The timer hangs under a parent so that tests can deactivate it from above.
        holder = &world->createObject("holder");
        timer = &world->createObject("timer", holder).addComponent<RtTimer>();
    }
    void TearDown() override {
        // The base goes first so that its world is gone before the count is checked. A routine
        // such as Pulse never ends by itself and is released only when it is stopped or its owner
        // goes.
        TestWorld::TearDown();
        EXPECT_EQ(g_liveRoutineFrames, 0) << "a routine frame outlived its world";
    }

    static Lines journal() { return std::exchange(g_journal, {}); }
    static int countOf(const Lines& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // This pointer and timer belong to the world made in SetUp. A test that assigns a new world
    // must use its own objects instead.
    rt::SceneObject* holder = nullptr;
    RtTimer* timer = nullptr;
};

TEST_F(RuntimeScheduler, CallsAndRoutineWaitsFollowTheScaledClock) {
    // A 1.4 s wait, started at time 0: frames of 1/60 s at `scale`, then at scale 1.
    struct Case {
        float scale;
        int framesAtScale;
        int expectedFrame;
    };
    // At full scale 1.4 s is 84 frames. At 0.25 it takes 84 / 0.25 = 336, within the 400 slow
    // frames. At 0 the 600 frames add nothing, so 600 + 84 = 684. At 0.5 the first 100 count as
    // 50, leaving 34 at full speed: 134.
    const std::vector<Case> cases = {{1.0f, 0, 84}, {0.25f, 400, 336}, {0.0f, 600, 684}, {0.5f, 100, 134}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        world = makeWorld();
        RtTimer& t = world->createObject("timer").addComponent<RtTimer>();
        journal();
        t.invoke(&RtTimer::Ring, 1.4f);
        t.invoke("Ring", 1.4f);
        t.startRoutine(t.Nap());
        EXPECT_TRUE(t.startRoutine("Nap"));
        world->time().timeScale = c.scale;
        frames(c.framesAtScale);
        world->time().timeScale = 1.0f;
        frames(1000 - c.framesAtScale);
        const std::string at = "@" + std::to_string(c.expectedFrame);
        // Calls queued by pointer and by name come due in the same frame as both naps, and the
        // calls run before the waiting routines resume.
        EXPECT_EQ(journal(), (Lines{"Ring" + at, "Ring" + at, "Nap" + at, "Nap" + at}));
        EXPECT_EQ(g_liveRoutineFrames, 0);
    }
}

TEST_F(RuntimeScheduler, RepeatingCallsFireEveryIntervalAndCatchUp) {
    struct Case {
        const char* what;
        float delay, interval, frameSeconds;
        int frames;
        int expectedTicks;
    };
    // The first case fires at 0.1, 0.35, 0.6 and 0.85 s, as the next time, 1.1 s, lies beyond the
    // second. The second catches up on 0, 0.1, 0.2 and 0.3 s within one frame. The third starts in
    // frame 3, where 0.05 s is reached, and fires through frame 10: 8 ticks.
    const std::vector<Case> cases = {
        {"every 0.25 s from 0.1 s, for 1 s", 0.1f, 0.25f, kFrame, 60, 4},
        {"every 0.1 s, one frame of 0.3 s", 0.0f, 0.1f, 0.3f, 1, 4},
        {"every frame from 0.05 s", 0.05f, 0.0f, kFrame, 10, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world = makeWorld();
        RtTimer& t = world->createObject("timer").addComponent<RtTimer>();
        journal();
        t.invokeRepeating("Tick", c.delay, c.interval);
        frames(c.frames, c.frameSeconds);
        const Lines ticks = journal();
        EXPECT_EQ(static_cast<int>(ticks.size()), c.expectedTicks);
        EXPECT_TRUE(t.isInvoking("Tick"));
        if (c.interval == 0.0f) {  // at most once a frame
            for (int f = 3; f <= c.frames; ++f) EXPECT_EQ(countOf(ticks, "Tick@" + std::to_string(f)), 1) << f;
        }
    }
}

TEST_F(RuntimeScheduler, CancellingStopsTheNamedCallsOnly) {
    timer->invokeRepeating(&RtTimer::Tick, 0.0f, 0.1f);
    timer->invokeRepeating("Ring", 0.05f, 0.1f);
    timer->invoke(&RtTimer::Chain, 5.0f);
    frames(6);  // 0.1 s
    // Tick is due at 0 and 0.1 s, frames 1 and 6; Ring at 0.05 s, frame 3, and next at 0.15 s,
    // frame 9.
    EXPECT_EQ(journal(), (Lines{"Tick@1", "Ring@3", "Tick@6"}));
    // Tick was queued by method pointer yet is found by name, so both forms mean the same call.
    EXPECT_TRUE(timer->isInvoking("Tick"));
    EXPECT_TRUE(timer->isInvoking("Ring"));
    EXPECT_FALSE(timer->isInvoking("Nap"));

    timer->cancelInvoke(&RtTimer::Tick);
    EXPECT_FALSE(timer->isInvoking("Tick"));
    frames(12);
    EXPECT_EQ(journal(), (Lines{"Ring@9", "Ring@15"}));

    timer->cancelInvoke("Ring");
    EXPECT_FALSE(timer->isInvoking("Ring"));
    EXPECT_TRUE(timer->isInvoking("Chain"));
    timer->cancelInvoke();
    EXPECT_FALSE(timer->isInvoking("Chain"));
    // Runs well past the 5 s at which Chain would have been due, so a call that survived the
    // cancelling would show.
    frames(400);
    EXPECT_EQ(journal(), Lines{});
}

TEST_F(RuntimeScheduler, AOneShotCallIsNoLongerPendingOnceItRan) {
    timer->invoke("Ring", 0.05f);
    EXPECT_TRUE(timer->isInvoking("Ring"));
    frames(3);
    EXPECT_EQ(journal(), Lines{"Ring@3"});
    EXPECT_FALSE(timer->isInvoking("Ring"));
}

TEST_F(RuntimeScheduler, CallsDueTogetherRunEarliestFirstAndNewOnesWaitForTheNextFlush) {
    timer->invoke(&RtTimer::Ring, 0.03f);
    timer->invoke(&RtTimer::Chain, 0.02f);
    timer->invoke(&RtTimer::Tick, 0.02f);
    world->frame(0.05f);
    // Ring was queued first but is due last. Chain and Tick share a due time and keep the order in
    // which they were queued.
    EXPECT_EQ(journal(), (Lines{"Chain@1", "Tick@1", "Ring@1"}));
    world->frame(0.05f);
    EXPECT_EQ(journal(), Lines{"Ring@2"});  // queued by Chain during the first flush
}

TEST_F(RuntimeScheduler, NamedCallsAndRoutinesMustBeRegistered) {
    timer->invoke("Nope", 0.1f);
    timer->invoke("Nap", 0.1f);  // a routine is started, not invoked
    EXPECT_FALSE(timer->startRoutine("Ring"));
    EXPECT_FALSE(timer->startRoutine("Nope"));
    const Lines log = logLines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[0].find("\"Nope\""), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("\"Nap\""), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("\"Ring\""), std::string::npos) << log[2];
    EXPECT_FALSE(timer->isInvoking("Nope"));
    EXPECT_FALSE(timer->isInvoking("Nap"));
    // Half a second, well past the 0.1 s delay, so a rejected name that had been queued after all
    // would have fired.
    frames(30);
    EXPECT_EQ(journal(), Lines{});
    EXPECT_EQ(g_liveRoutineFrames, 0);
}

TEST_F(RuntimeScheduler, RoutinesWaitForTheNextFrameTheEndOfTheFrameAndGameTime) {
    struct Case {
        float scale;
        Lines expected;
        int framesLeftAlive;
    };
    const std::vector<Case> cases = {
        {1.0f, {"begin@0", "next@1", "endOfFrame@1", "waited@7", "end@8"}, 0},
        {0.0f, {"begin@0", "next@1", "endOfFrame@1"}, 1},  // game time stands still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        world = makeWorld();
        RtTimer& t = world->createObject("timer").addComponent<RtTimer>();
        world->time().timeScale = c.scale;
        t.startRoutine(t.Steps());
        frames(20);
        EXPECT_EQ(journal(), c.expected);
        EXPECT_EQ(g_liveRoutineFrames, c.framesLeftAlive);
    }
}

TEST_F(RuntimeScheduler, StoppingARoutineDestroysItsFrame) {
    timer->startRoutine("Pulse");
    // The second argument gives the name under which a routine started from a coroutine object is
    // known.
    timer->startRoutine(timer->Nap(), "Nap");
    frames(2);
    EXPECT_EQ(journal(), (Lines{"Pulse@0", "Pulse@1", "Pulse@2"}));
    EXPECT_EQ(g_liveRoutineFrames, 2);

    timer->stopRoutine("Pulse");
    EXPECT_EQ(g_liveRoutineFrames, 1);
    frames(2);
    EXPECT_EQ(journal(), Lines{});
    timer->stopAllRoutines();
    EXPECT_EQ(g_liveRoutineFrames, 0);
    // Beyond frame 84, where Nap would have written its line had it not been stopped.
    frames(100);
    EXPECT_EQ(journal(), Lines{});
}

TEST_F(RuntimeScheduler, RoutinesStopWhenTheirObjectIsDeactivated) {
    timer->startRoutine(timer->Pulse());
    timer->invoke(&RtTimer::Ring, 0.1f);
    frames(2);
    EXPECT_EQ(journal(), (Lines{"Pulse@0", "Pulse@1", "Pulse@2"}));

    holder->setActive(false);
    // Checked before another frame runs: deactivating the parent destroys the child's routine
    // frames at once.
    EXPECT_EQ(g_liveRoutineFrames, 0);
    frames(6);
    holder->setActive(true);
    frames(3);
    EXPECT_EQ(journal(), Lines{"Ring@6"});  // a delayed call still runs; the routine does not come back

    holder->setActive(false);
    timer->startRoutine(timer->Pulse());  // nothing starts on an inactive object
    EXPECT_EQ(g_liveRoutineFrames, 0);
    // The refused start leaves one log line.
    EXPECT_EQ(logLines().size(), 1u);
    holder->setActive(true);
    frames(2);
    EXPECT_EQ(journal(), Lines{});
}

TEST_F(RuntimeScheduler, CallsAndRoutinesLapseWithTheirComponent) {
    struct Case {
        const char* destroyed;
        std::function<void(rt::World&, RtTimer&)> destroy;
    };
    const std::vector<Case> cases = {
        {"the component", [](rt::World& w, RtTimer& t) { w.destroy(t); }},
        {"its object", [](rt::World& w, RtTimer& t) { w.destroy(t.object()); }},
        {"its parent", [](rt::World& w, RtTimer& t) { w.destroy(*t.object().parent()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destroyed);
        world = makeWorld();
        rt::SceneObject& parent = world->createObject("holder");
        RtTimer& t = world->createObject("timer", &parent).addComponent<RtTimer>();
        t.startRoutine(t.Pulse());
        t.startRoutine(t.Nap());
        t.invoke(&RtTimer::Ring, 0.05f);  // due in frame 3
        t.invokeRepeating("Tick", 0.0f, 0.01f);
        frames(2);
        // Two ticks fit into each frame of about 0.0167 s: 0 and 0.01 s in frame 1, 0.02 and 0.03
        // s in frame 2. They come before Pulse because calls run ahead of resuming routines.
        EXPECT_EQ(journal(), (Lines{"Pulse@0", "Tick@1", "Tick@1", "Pulse@1", "Tick@2", "Tick@2", "Pulse@2"}));

        c.destroy(*world, t);  // takes effect at the end of frame 3
        frames(1);
        EXPECT_EQ(g_liveRoutineFrames, 0);
        frames(200);
        // Ring was due in frame 3, the very frame in which the destruction completes, and must
        // stay silent too: calls and routines lapse with the request, not with the removal.
        EXPECT_EQ(journal(), Lines{});
        // The repeating call has to leave the queue altogether, not merely be skipped each time it
        // comes due.
        EXPECT_EQ(world->scheduler().callCount(), 0u);
    }
}

TEST_F(RuntimeScheduler, ARoutineMayStopDeactivateOrStartRoutinesFromItsOwnBody) {
    constexpr int kStarted = 40;  // enough for the routine list to grow under the running routine
    // Each started Steps writes "begin" at once, inside the running Meddle, so those 40 lines come
    // before its own "acted". In frame 2 Meddle resumes ahead of the routines it started.
    Lines manyStarted(kStarted, "begin@1");
    manyStarted.push_back("acted@1");
    manyStarted.push_back("after@2");
    manyStarted.insert(manyStarted.end(), kStarted, "next@2");
    manyStarted.insert(manyStarted.end(), kStarted, "endOfFrame@2");
    struct Case {
        const char* what;
        std::function<void(RtTimer&)> act;
        Lines expected;
        int framesLeftAlive;
    };
    // In the first two cases the routine ends itself, yet "acted@1" is still written: its frame
    // must outlive the call to act and go only at the next wait, so "after" never appears.
    const std::vector<Case> cases = {
        {"stops every routine", [](RtTimer& t) { t.stopAllRoutines(); }, {"acted@1"}, 0},
        {"deactivates its object", [](RtTimer& t) { t.object().setActive(false); }, {"acted@1"}, 0},
        {"starts routines",
         [](RtTimer& t) {
             for (int i = 0; i < kStarted; ++i) t.startRoutine(t.Steps());
         },
         manyStarted, kStarted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world = makeWorld();
        RtTimer& t = world->createObject("timer").addComponent<RtTimer>();
        t.startRoutine(t.Meddle(c.act));
        frames(2);
        EXPECT_EQ(journal(), c.expected);
        // In the last case Meddle has finished and the 40 started routines are still in their 0.1
        // s wait.
        EXPECT_EQ(g_liveRoutineFrames, c.framesLeftAlive);
    }
}

}  // namespace

// The lifecycle of components and the order of one frame, as World::frame() writes it down:
// awake, start, fixed steps, updates, delayed calls, routines, late updates, end of frame,
// destruction, scene load; and how many fixed steps the scaled clock gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Registration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// One journal for all recorders. It lives outside the worlds, so the onDestroy calls made while a
// world is taken down can still be written.
std::vector<std::string> g_journal;

// Journals "object:callback" and checks, inside every callback, that the callback comes in its
// place: awake once, start once after awake and only while enabled and active, the per-frame
// callbacks only after start and in their phase, onDestroy once after awake. A callback out of
// place is journalled with "!" so that the journal comparison shows it.
class RtRecorder : public rt::Component {
public:
    void awake() override {
        // The check runs before the flag is set; the other way round, the first awake would
        // already look like a second one.
        note("awake", !woke_);
        woke_ = true;
    }
    void start() override {
        note("start", woke_ && !started_ && isActiveAndEnabled());
        started_ = true;
    }
    // The clock's inFixedStep flag tells the phases apart: it must be up here and down in update
    // and lateUpdate.
    void fixedUpdate() override { note("fixedUpdate", runnable() && world().time().inFixedStep); }
    void update() override { note("update", runnable() && !world().time().inFixedStep); }
    void lateUpdate() override { note("lateUpdate", runnable() && !world().time().inFixedStep); }
    void onDestroy() override {
        note("onDestroy", woke_ && !destroyed_);
        destroyed_ = true;
    }
    static void describe(rt::ClassBuilder<RtRecorder>&) {}

protected:
    void note(const std::string& what, bool inPlace = true) {
        // A callback in the wrong place is written down, not thrown or asserted, so the journal
        // still shows everything that came after it.
        g_journal.push_back(object().name() + ":" + what + (inPlace ? "" : "!"));
    }

private:
    bool runnable() const { return started_ && !destroyed_ && isActiveAndEnabled(); }
    bool woke_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Makes an object in its first update.
class RtSpawner : public RtRecorder {
public:
    void update() override {
        // Journals its own update first, so that "spawned:awake" comes after "spawner:update".
        RtRecorder::update();
        // One object is enough. Without the flag each later frame would add another.
        if (spawned_) return;
        spawned_ = true;
        world().createObject("spawned").addComponent<RtRecorder>();
    }

private:
    bool spawned_ = false;
};

// Switches another object on from its awake, as a level's set-up does while it is woken.
class RtSwitcher : public RtRecorder {
public:
    rt::Ref<rt::SceneObject> other;
    void awake() override {
        RtRecorder::awake();
        if (other) other->setActive(true);
    }
};

// Puts work in every phase of the frame in which it is armed.
class RtPhases : public RtRecorder {
public:
    // Raised by the test between two frames and lowered in the next update, so the work is put in
    // once.
    bool armed = false;
    rt::Ref<rt::SceneObject> victim;

    void update() override {
        RtRecorder::update();
        if (!armed) return;
        armed = false;
        // No delay still does not mean at once: the call runs after all updates of this frame.
        invoke(&RtPhases::Delayed, 0.0f);
        // The destruction and the scene load below are only requested here. Both take place after
        // the end-of-frame routines, so this object can still finish its frame.
        world().destroy(*victim);
        world().loadScene("rt_lifecycle_next");
    }
    void Delayed() { note("Delayed"); }
    // Waits twice, so that one routine leaves a mark in two phases: once after the delayed calls
    // and once after the late updates.
    rt::Routine Watch() {
        co_await rt::NextFrame{};
        note("routine");
        co_await rt::EndOfFrame{};
        note("endOfFrame");
    }
    static void describe(rt::ClassBuilder<RtPhases>& c) { c.method("Delayed", &RtPhases::Delayed); }
};

// Loads "rt_lifecycle_next" at once from the callback it is armed in, as a level script might.
class RtLoader : public RtRecorder {
public:
    enum class From { Update, FixedUpdate, LateUpdate, Contact, DelayedCall };
    From from = From::Update;
    bool armed = true;

    void update() override {
        RtRecorder::update();
        loadIf(From::Update);
    }
    void fixedUpdate() override {
        RtRecorder::fixedUpdate();
        loadIf(From::FixedUpdate);
    }
    void lateUpdate() override {
        RtRecorder::lateUpdate();
        loadIf(From::LateUpdate);
    }
    void onTriggerEnter(rt::Collider&) override { loadIf(From::Contact); }
    void Load() { loadIf(From::DelayedCall); }
    static void describe(rt::ClassBuilder<RtLoader>& c) { c.method("Load", &RtLoader::Load); }

private:
    void loadIf(From here) {
        if (!armed || from != here) return;
        armed = false;
        note("load");
        EXPECT_TRUE(world().loadSceneNow("rt_lifecycle_next"));
        EXPECT_EQ(world().sceneLoadCount(), 0u) << "loaded while the frame still ran";
    }
};

// Counts fixed steps and keeps the clock as each callback saw it.
class RtStepCounter : public rt::Component {
public:
    int steps = 0;
    // deltaTime as read inside fixed steps, where it should be the step length; frameDeltas keeps
    // the value read in update, the scaled length of the frame.
    std::vector<float> stepDeltas;
    std::vector<float> frameDeltas;
    void fixedUpdate() override {
        ++steps;
        stepDeltas.push_back(world().time().deltaTime);
    }
    void update() override { frameDeltas.push_back(world().time().deltaTime); }
};

}  // namespace

RT_REGISTER_COMPONENT(RtRecorder)
RT_REGISTER_COMPONENT(RtPhases)
RT_REGISTER_COMPONENT(RtLoader)

namespace {

class RuntimeLifecycle : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        g_journal.clear();
        // No fixed steps unless a test asks for them, so that journals show one phase at a time.
        world->time().fixedDeltaTime = 1000.0f;
    }
    void TearDown() override {
        TestWorld::TearDown();  // the world's end journals the last onDestroy calls
        for (const auto& line : g_journal) EXPECT_EQ(line.find('!'), std::string::npos) << line;
        // The journal is global and would otherwise carry this test's lines into the next one.
        g_journal.clear();
    }

    // The journal since the last call.
    static std::vector<std::string> journal() { return std::exchange(g_journal, {}); }

    RtRecorder& recorded(const std::string& name, rt::SceneObject* parent = nullptr) {
        return world->createObject(name, parent).addComponent<RtRecorder>();
    }
};

using Lines = std::vector<std::string>;

TEST_F(RuntimeLifecycle, StartsComeBeforeTheFirstFixedStepAndCallbacksFollowCreationOrder) {
    struct Case {
        float frameSeconds;
        int fixedSteps;
    };
    // A frame of 0.02 s fills one step of 0.02 exactly and counts; 0.045 s gives two and leaves
    // 0.005 over.
    const std::vector<Case> cases = {{0.01f, 0}, {0.02f, 1}, {0.045f, 2}};
    const Lines names = {"a", "b", "c"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameSeconds << " s frame");
        world = makeWorld();
        journal();  // the last world's objects said goodbye
        world->time().fixedDeltaTime = 0.02f;
        for (const auto& n : names) recorded(n);
        EXPECT_EQ(journal(), (Lines{"a:awake", "b:awake", "c:awake"}));

        Lines expected;
        // Appends one callback for all objects, since a phase runs through every object before the
        // next phase begins.
        auto each = [&](const std::string& callback) {
            for (const auto& n : names) expected.push_back(n + ":" + callback);
        };
        each("start");
        for (int step = 0; step < c.fixedSteps; ++step) each("fixedUpdate");
        each("update");
        each("lateUpdate");
        world->frame(c.frameSeconds);
        EXPECT_EQ(journal(), expected);

        // Steps of 1000 s switch the fixed steps off again. The second frame then shows that start
        // does not come back.
        world->time().fixedDeltaTime = 1000.0f;
        world->frame(c.frameSeconds);
        EXPECT_EQ(journal(),
                  (Lines{"a:update", "b:update", "c:update", "a:lateUpdate", "b:lateUpdate", "c:lateUpdate"}));
    }
}

TEST_F(RuntimeLifecycle, AwakeWaitsForActivationAndStartForEnabling) {
    rt::SceneObject& sleeper = world->createObject("sleeper");
    // Switched off before the component is added; on an active object awake would run at once.
    sleeper.setActive(false);
    RtRecorder& sleeping = sleeper.addComponent<RtRecorder>();
    // The kid itself is never switched off, but it sits under an inactive parent and so must stay
    // silent as well.
    recorded("kid", &sleeper);
    sleeping.setEnabled(false);
    frames(3);
    EXPECT_EQ(journal(), Lines{});

    sleeper.setActive(true);  // awake at once, also for the disabled component
    EXPECT_EQ(journal(), (Lines{"sleeper:awake", "kid:awake"}));
    frames(2);
    // The sleeper's own component has woken but is still disabled, so only the kid starts and
    // updates.
    EXPECT_EQ(journal(), (Lines{"kid:start", "kid:update", "kid:lateUpdate", "kid:update", "kid:lateUpdate"}));

    sleeping.setEnabled(true);
    frames(1);
    // The sleeper starts later than the kid but still runs ahead of it, because the order follows
    // creation.
    EXPECT_EQ(journal(),
              (Lines{"sleeper:start", "sleeper:update", "kid:update", "sleeper:lateUpdate", "kid:lateUpdate"}));

    sleeper.setActive(false);
    // Two frames switched off leave no line in the journal; the check below would show them.
    frames(2);
    sleeper.setActive(true);  // no second awake or start
    frames(1);
    EXPECT_EQ(journal(), (Lines{"sleeper:update", "kid:update", "sleeper:lateUpdate", "kid:lateUpdate"}));
}

// Each switch-on lists its tree and then wakes it; the list of the tree switched on from inside
// must not cut short the one being woken.
TEST_F(RuntimeLifecycle, AnAwakeThatSwitchesOnAnotherTreeWakesBothWhole) {
    rt::SceneObject& inner = world->createObject("inner");
    inner.setActive(false);
    inner.addComponent<RtRecorder>();
    recorded("innerKid", &inner);
    recorded("innerGrandkid", &world->createObject("innerKid2", &inner));
    rt::SceneObject& outer = world->createObject("outer");
    outer.setActive(false);
    outer.addComponent<RtRecorder>();
    world->createObject("switcher", &outer).addComponent<RtSwitcher>().other = &inner;
    recorded("outerKid", &outer);
    EXPECT_EQ(journal(), Lines{});

    outer.setActive(true);
    EXPECT_EQ(journal(), (Lines{"outer:awake", "switcher:awake", "inner:awake", "innerKid:awake", "innerGrandkid:awake",
                                "outerKid:awake"}));
}

TEST_F(RuntimeLifecycle, SceneLoadWakesTheActiveObjectsOnly) {
    ASSERT_TRUE(world->loadSceneNow("rt_lifecycle"));
    EXPECT_EQ(journal(), (Lines{"first:awake", "last:awake"}));
    frames(1);
    EXPECT_EQ(journal(), (Lines{"first:start", "last:start", "first:update", "last:update", "first:lateUpdate",
                                "last:lateUpdate"}));
    EXPECT_EQ(world->find("sleeper"), nullptr);  // lookups by name skip inactive objects
    rt::SceneObject* sleeper = nullptr;
    // The list of all objects includes the inactive ones, so the sleeper is looked up there.
    for (const auto& o : world->objects()) {
        if (o->name() == "sleeper") sleeper = o.get();
    }
    ASSERT_NE(sleeper, nullptr);
    sleeper->setActive(true);
    EXPECT_EQ(journal(), (Lines{"sleeper:awake", "sleeperKid:awake"}));
}

TEST_F(RuntimeLifecycle, ObjectsMadeDuringUpdateWakeAtOnceAndRunFromTheNextFrame) {
    world->createObject("spawner").addComponent<RtSpawner>();
    recorded("bystander");
    journal();
    frames(1);
    // The new object wakes in the middle of the update phase, before the bystander has had its
    // turn, yet gets no update or lateUpdate in this frame.
    EXPECT_EQ(journal(), (Lines{"spawner:start", "bystander:start", "spawner:update", "spawned:awake",
                                "bystander:update", "spawner:lateUpdate", "bystander:lateUpdate"}));
    frames(1);
    EXPECT_EQ(journal(), (Lines{"spawned:start", "spawner:update", "bystander:update", "spawned:update",
                                "spawner:lateUpdate", "bystander:lateUpdate", "spawned:lateUpdate"}));
}

TEST_F(RuntimeLifecycle, OneFrameRunsItsPhasesInOrder) {
    world->time().fixedDeltaTime = 0.02f;
    rt::SceneObject& victim = world->createObject("victim");
    victim.addComponent<RtRecorder>();
    RtPhases& phases = world->createObject("phases").addComponent<RtPhases>();
    phases.victim = &victim;
    // The first frame gets the start calls out of the way, and its journal is dropped, so the next
    // one shows an ordinary frame.
    world->frame(0.02f);
    journal();

    // Started between two frames, so its first wait ends within the frame that follows.
    phases.startRoutine(phases.Watch());
    phases.armed = true;
    world->frame(0.02f);
    // One fixed step fits, as frame and step are both 0.02 s. The victim goes first, then the old
    // scene with the phases object, and the new scene's object wakes in the same frame but starts
    // in the next.
    EXPECT_EQ(journal(), (Lines{"victim:fixedUpdate", "phases:fixedUpdate", "victim:update", "phases:update",
                                "phases:Delayed", "phases:routine", "phases:lateUpdate", "phases:endOfFrame",
                                "victim:onDestroy", "phases:onDestroy", "newcomer:awake"}));
    EXPECT_EQ(world->sceneName(), "rt_lifecycle_next");

    world->frame(0.02f);
    EXPECT_EQ(journal(), (Lines{"newcomer:start", "newcomer:fixedUpdate", "newcomer:update", "newcomer:lateUpdate"}));
}

// A load asked for at once from inside a frame waits for the frame's end: the components after
// the loader in the same pass still run, every later phase runs, and only then does the old
// scene go and the new one wake.
TEST_F(RuntimeLifecycle, LoadSceneNowFromInsideAFrameLoadsAtItsEnd) {
    using From = RtLoader::From;
    const std::vector<std::pair<const char*, From>> cases = {{"update", From::Update},
                                                             {"fixed update", From::FixedUpdate},
                                                             {"late update", From::LateUpdate},
                                                             {"contact", From::Contact},
                                                             {"delayed call", From::DelayedCall}};
    for (const auto& [name, from] : cases) {
        SCOPED_TRACE(name);
        world = makeWorld();
        world->time().fixedDeltaTime = 0.02f;
        rt::SceneObject& loaderObject = world->createObject("loader");
        loaderObject.addComponent<rt::BoxCollider>().setTrigger(true);
        RtLoader& loader = loaderObject.addComponent<RtLoader>();
        loader.from = from;
        recorded("bystander");
        rt::SceneObject& ball = world->createObject("ball");  // inside the trigger from the first step
        ball.addComponent<rt::SphereCollider>();
        ball.addComponent<rt::RigidBody>().useGravity = false;
        if (from == From::DelayedCall) loader.invoke(&RtLoader::Load, 0.0f);
        const rt::LifeToken loaderLife = loader.lifetime();
        journal();

        world->frame(0.02f);
        const Lines lines = journal();
        const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
        ASSERT_NE(at("loader:load"), lines.end());
        EXPECT_LT(at("loader:load"), at("bystander:lateUpdate"));
        EXPECT_LT(at("bystander:lateUpdate"), at("bystander:onDestroy"));
        EXPECT_EQ(lines.back(), "newcomer:awake");
        EXPECT_EQ(world->sceneName(), "rt_lifecycle_next");
        EXPECT_EQ(world->sceneLoadCount(), 1u);
        EXPECT_FALSE(loaderLife->alive);
        world->frame(0.02f);
        EXPECT_EQ(journal(),
                  (Lines{"newcomer:start", "newcomer:fixedUpdate", "newcomer:update", "newcomer:lateUpdate"}));
    }
}

class RuntimeFixedSteps : public TestWorld {
protected:
    RtStepCounter& counter() { return world->createObject("counter").addComponent<RtStepCounter>(); }
};

TEST_F(RuntimeFixedSteps, StepCountFollowsTheScaledClock) {
    struct Case {
        float timeScale;
        float step;
        int frames;
        int expectedSteps;
    };
    // Frames divided by 60, times the scale, divided by the step: 24 frames at a quarter speed are
    // 0.1 s, or five steps of 0.02. The totals come out as whole steps, so a clock that loses a
    // little to rounding would show up as one step short. At scale 0 the frames run on without any
    // step.
    const std::vector<Case> cases = {
        {1.0f, 0.02f, 6, 5},   {1.0f, 0.02f, 600, 500}, {0.25f, 0.02f, 24, 5}, {0.25f, 0.02f, 600, 125},
        {0.0f, 0.02f, 600, 0}, {1.0f, 0.01f, 6, 10},    {1.0f, 0.05f, 60, 20}, {0.5f, 0.01f, 120, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", step " << c.step << ", " << c.frames
                                        << " frames");
        world = makeWorld();
        world->time().timeScale = c.timeScale;
        world->time().fixedDeltaTime = c.step;
        RtStepCounter& steps = counter();
        frames(c.frames);
        EXPECT_EQ(steps.steps, c.expectedSteps);
        for (float dt : steps.stepDeltas) EXPECT_FLOAT_EQ(dt, c.step);
        // At scale 0 the updates still come, with a deltaTime of 0.
        for (float dt : steps.frameDeltas) EXPECT_FLOAT_EQ(dt, kFrame * c.timeScale);
        EXPECT_FALSE(world->time().inFixedStep);
    }
}

TEST_F(RuntimeFixedSteps, SixFramesOfASixtiethGiveOneStepInEachButTheFirst) {
    RtStepCounter& steps = counter();
    std::vector<int> perFrame;
    for (int i = 0; i < 12; ++i) {
        const int before = steps.steps;
        world->frame(kFrame);
        perFrame.push_back(steps.steps - before);
    }
    // The first frame brings 0.0167 s, less than a step of 0.02. The second makes 0.0333, which
    // pays for one step and leaves 0.0133. After six frames the 0.1 s are used up by five steps,
    // so the seventh is short again.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

// The counts add up over three seconds: 50 steps of 0.02, then 100 of 0.01, then 10 of 0.1. Each
// second ends on a whole step, so no remainder is carried into the next length.
TEST_F(RuntimeFixedSteps, ChangingTheStepLengthChangesTheCount) {
    RtStepCounter& steps = counter();
    frames(60);
    EXPECT_EQ(steps.steps, 50);
    world->time().fixedDeltaTime = 0.01f;
    frames(60);
    EXPECT_EQ(steps.steps, 150);
    world->time().fixedDeltaTime = 0.1f;
    frames(60);
    EXPECT_EQ(steps.steps, 160);
    EXPECT_FLOAT_EQ(steps.stepDeltas.front(), 0.02f);
    EXPECT_FLOAT_EQ(steps.stepDeltas.back(), 0.1f);
}

}  // namespace

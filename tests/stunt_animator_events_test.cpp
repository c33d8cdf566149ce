// Animation events: named methods of the animator's own object called at times into the clip.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Registration.h"
#include "platform/render/Animator.h"

namespace {

class StuntEventProbe : public rt::Component {
public:
    std::vector<std::string> calls;
    static void describe(rt::ClassBuilder<StuntEventProbe>& c) {
        c.method("Ping", &StuntEventProbe::Ping).method("Pong", &StuntEventProbe::Pong);
    }

private:
    void Ping() { calls.push_back("Ping"); }
    void Pong() { calls.push_back("Pong"); }
};
RT_REGISTER_COMPONENT(StuntEventProbe)

class AnimatorEventsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("stunt_events"));
    }
    const std::vector<std::string>& calls(const std::string& object) {
        return named(object)->getComponent<StuntEventProbe>()->calls;
    }
    using Calls = std::vector<std::string>;
    static constexpr float kStep = 0.125f;  // exact in binary, so frames land on the event times
};

TEST_F(AnimatorEventsTest, AnEventFiresOnceOnTheFirstFrameThatReachesItsTime) {
    frames(3, kStep);  // 0.375 s
    EXPECT_TRUE(calls("Once").empty());
    frames(1, kStep);  // 0.5 s
    EXPECT_EQ(calls("Once"), Calls{"Ping"});
    frames(120);  // the clip ends and holds its last key
    EXPECT_EQ(calls("Once"), Calls{"Ping"});
    EXPECT_EQ(calls("Keyless"), Calls{"Ping"});
}

TEST_F(AnimatorEventsTest, ALoopingClipFiresItsEventsAgainOnEveryPassInOrder) {
    frames(1, kStep);  // 0.125 s
    EXPECT_EQ(calls("Looping"), Calls{"Ping"});
    frames(6, kStep);  // 0.875 s
    EXPECT_EQ(calls("Looping"), Calls{"Ping"});
    // One frame across the pass's end fires the rest of that pass, then the next pass's start.
    frames(1, 2 * kStep);  // 1.125 s
    EXPECT_EQ(calls("Looping"), (Calls{"Ping", "Pong", "Ping"}));
    frames(8, kStep);  // 2.125 s
    EXPECT_EQ(calls("Looping"), (Calls{"Ping", "Pong", "Ping", "Pong", "Ping"}));
}

TEST_F(AnimatorEventsTest, NoEventWhileTheAnimatorIsDisabledOrTimeStands) {
    frames(4, kStep);
    EXPECT_TRUE(calls("Held").empty());
    rt::Animator& held = *named("Held")->getComponent<rt::Animator>();
    held.setEnabled(true);
    world->time().timeScale = 0.0f;
    frames(4, kStep);
    EXPECT_TRUE(calls("Held").empty());
    EXPECT_EQ(held.playedTime(), 0.0f);
    world->time().timeScale = 1.0f;
    frames(1, kStep);
    EXPECT_EQ(calls("Held"), Calls{"Ping"});
}

TEST_F(AnimatorEventsTest, AnEventNoComponentOfTheObjectHasRefusesTheScene) {
    logLines();
    EXPECT_FALSE(world->loadSceneNow("stunt_events_bad"));
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"stunt_events_bad", "Opener", "Animator.events", "[1]", "FunctionForLevelMode"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
    EXPECT_EQ(world->sceneName(), "stunt_events");  // the scene that was on stays
}

}  // namespace

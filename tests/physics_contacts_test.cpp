// Contact callbacks after each physics step: trigger enter and leave once per contact, collision
// enter once per contact start, a stable order, colliders that leave while touching, ignored
// pairs and the layer matrix switched at run time.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace {

using rt::Vec3;
using Events = std::vector<std::string>;

// Moves its object by `perStep` every fixed step from code, as a level script would.
class KinematicSweep : public rt::Component {
public:
    Vec3 perStep{0, 0, 0};
    void fixedUpdate() override { transform().translate(perStep, rt::Space::World); }
};

struct PassCase {
    std::string name;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
    // Makes "Mover" (somewhere above y = 6) that passes down through the trigger "Gate" at y = 3.
    std::function<rt::SceneObject&(PhysicsTest&)> makeMover;
};

class PassingThroughATrigger : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassingThroughATrigger, EntersAndLeavesExactlyOnceOnBothSides) {
    ContactLog& gate = log(trigger("Gate", {0, 3, 0}).object());
    rt::SceneObject& mover = GetParam().makeMover(*this);
    ContactLog& moverLog = log(mover);
    steps(120);
    ASSERT_LT(mover.transform().position().y, 0.0f);
    EXPECT_EQ(gate.events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog.events, (Events{"enter Gate", "exit Gate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PassingThroughATrigger,
    ::testing::Values(PassCase{"FallingBall",
                               [](PhysicsTest& t) -> rt::SceneObject& {
                                   return t.ball("Mover", {0, 7, 0}).object();
                               }},
                      // A body whose only collider is a trigger: it falls through the other trigger.
                      PassCase{"FallingTrigger",
                               [](PhysicsTest& t) -> rt::SceneObject& {
                                   rt::SceneObject& o = t.trigger("Mover", {0.5f, 7, 0}, {1, 1, 1}).object();
                                   o.addComponent<rt::RigidBody>();
                                   return o;
                               }},
                      PassCase{"KinematicSweep",
                               [](PhysicsTest& t) -> rt::SceneObject& {
                                   auto& body = t.ball("Mover", {0, 7, 0});
                                   body.setKinematic(true);
                                   body.object().addComponent<KinematicSweep>().perStep = {0, -0.1f, 0};
                                   return body.object();
                               }}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, CollisionEnterComesOncePerContactStartWithTheImpactVelocity) {
    ContactLog& groundLog = log(ground().object());
    auto& body = crate("Crate", {0, 3, 0});
    ContactLog& crateLog = log(body.object());
    steps(150);  // lands after a 2 m fall, then rests
    ASSERT_EQ(crateLog.events, Events{"hit Ground"});
    EXPECT_EQ(groundLog.events, Events{"hit Crate"});
    // Before the step that made the contact: about sqrt(2 g h) = 6.26 m/s downwards.
    EXPECT_NEAR(crateLog.lastCollision.relativeVelocity.y, -6.26f, 0.15f);
    EXPECT_NEAR(groundLog.lastCollision.relativeVelocity.y, 6.26f, 0.15f);
    EXPECT_NEAR(crateLog.lastCollision.point.y, 0.5f, 0.05f);

    body.transform().setPosition({0, 3, 0});
    steps(150);
    EXPECT_EQ(crateLog.events, (Events{"hit Ground", "hit Ground"}));
    EXPECT_EQ(groundLog.events, (Events{"hit Crate", "hit Crate"}));
}

// Three balls created as B, C, A enter the gate in the same step, and the gate hears them in that
// order; a kinematic mover jumped from one trigger into another hears the leave before the enter.
TEST_F(PhysicsTest, ContactsAreToldInTheCollidersCreationOrderLeavesFirst) {
    ContactLog& gate = log(trigger("Gate", {0, 0, 0}, {10, 2, 2}).object());
    for (const char* name : {"B", "C", "A"}) {
        auto& b = ball(name, {name[0] == 'A' ? -3.0f : name[0] == 'B' ? 0.0f : 3.0f, 5, 0});
        b.useGravity = false;
        b.setVelocity({0, -5, 0});
    }
    trigger("First", {20, 0, 0});
    trigger("Second", {30, 0, 0});
    auto& mover = ball("Mover", {20, 0, 0});
    mover.setKinematic(true);
    ContactLog& moverLog = log(mover.object());
    steps(2);
    mover.transform().setPosition({30, 0, 0});
    steps(80);
    EXPECT_EQ(gate.events, (Events{"enter B", "enter C", "enter A", "exit B", "exit C", "exit A"}));
    EXPECT_EQ(moverLog.events, (Events{"enter First", "exit First", "enter Second"}));
}

struct LeaveCase {
    std::string name;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(PhysicsTest&, rt::RigidBody&)> leave;
    Events ballAfter;  // what the ball's object hears from then on
};

class LeavingATrigger : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingATrigger, EndsTheContactWithOneLeaveAndNoCallbackOnTheDead) {
    ContactLog& gate = log(trigger("Gate", {0, 0, 0}).object());
    auto& b = ball("Ball", {0, 0, 0});
    b.useGravity = false;
    ContactLog* ballLog = &log(b.object());
    steps(2);
    ASSERT_EQ(gate.events, Events{"enter Ball"});
    ballLog->events.clear();
    GetParam().leave(*this, b);
    frames(1, 0.0f);  // no step: the end of this frame (destruction) alone
    steps(5);
    EXPECT_EQ(gate.events, (Events{"enter Ball", "exit Ball"}));
    if (!world->find("Ball")) return;  // destroyed: its log went with it, and was never called after
    EXPECT_EQ(ballLog->events, GetParam().ballAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingATrigger,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](PhysicsTest&, rt::RigidBody& b) {
                                    b.object().getComponent<rt::SphereCollider>()->setEnabled(false);
                                },
                                Events{"exit Gate"}},
                      LeaveCase{"ObjectDeactivated",
                                [](PhysicsTest&, rt::RigidBody& b) { b.object().setActive(false); }, Events{}},
                      // The object stays, so its other components hear that its collider left.
                      LeaveCase{"ColliderDestroyed",
                                [](PhysicsTest& t, rt::RigidBody& b) {
                                    t.theWorld().destroy(*b.object().getComponent<rt::SphereCollider>());
                                },
                                Events{"exit Gate"}},
                      LeaveCase{"ObjectDestroyed",
                                [](PhysicsTest& t, rt::RigidBody& b) { t.theWorld().destroy(b.object()); }, Events{}}),
    [](const auto& info) { return info.param.name; });

// A pickup that destroys itself when touched: both sides still hear the enter of that step, the
// leave comes with the destruction, and nothing reaches the pickup afterwards.
class SelfDestroyingPickup : public ContactLog {
public:
    void onTriggerEnter(rt::Collider& other) override {
        ContactLog::onTriggerEnter(other);
        world().destroy(object());
    }
    void onTriggerExit(rt::Collider& other) override {
        ADD_FAILURE() << "a destroyed pickup heard the leave of " << other.object().name();
    }
};

TEST_F(PhysicsTest, AHandlerMayDestroyItsOwnObject) {
    trigger("Coin", {0, 3, 0}).object().addComponent<SelfDestroyingPickup>();
    auto& b = ball("Ball", {0, 6, 0});
    ContactLog& ballLog = log(b.object());
    steps(120);
    EXPECT_EQ(world->find("Coin"), nullptr);
    EXPECT_EQ(ballLog.events, (Events{"enter Coin", "exit Coin"}));
}

struct IgnoreCase {
    std::string name;
    friend void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }
    int stepsBeforeIgnoring;  // 0: before the first contact; later: while it rests
};

class IgnoredPairs : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoredPairs, PassThroughEachOtherEvenAfterTheContactBegan) {
    rt::BoxCollider& floor = ground();
    auto& body = crate("Crate", {0, 1.2f, 0});
    steps(GetParam().stepsBeforeIgnoring);
    rt::Collider& crateCollider = *body.object().getComponent<rt::BoxCollider>();
    physics().ignoreCollision(crateCollider, floor);
    EXPECT_TRUE(physics().getIgnoreCollision(floor, crateCollider));
    steps(60);
    EXPECT_LT(body.transform().position().y, -2.0f);

    physics().ignoreCollision(crateCollider, floor, false);
    EXPECT_FALSE(physics().getIgnoreCollision(crateCollider, floor));
    body.transform().setPosition({0, 1.2f, 0});
    body.setVelocity({0, 0, 0});
    steps(60);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, IgnoredPairs,
                         ::testing::Values(IgnoreCase{"BeforeContact", 0}, IgnoreCase{"WhileResting", 60}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, AnIgnoredTriggerPairIsNeverTold) {
    rt::BoxCollider& gate = trigger("Gate", {0, 3, 0});
    ContactLog& gateLog = log(gate.object());
    auto& b = ball("Ball", {0, 6, 0});
    physics().ignoreCollision(*b.object().getComponent<rt::SphereCollider>(), gate);
    steps(120);
    EXPECT_TRUE(gateLog.events.empty());
}

// The crate (layer "Motorcycle") falls through the upper floor while its layer ignores "Ragdoll",
// and lands on the lower one once the layers collide again.
TEST_F(PhysicsTest, TheLayerMatrixSwitchesAtRunTime) {
    const int motorcycle = world->project().layer("Motorcycle");
    const int ragdoll = world->project().layer("Ragdoll");
    ASSERT_GE(motorcycle, 0);
    ASSERT_GE(ragdoll, 0);
    ground("Upper").object().setLayer(ragdoll);
    ground("Lower", {0, -5, 0}).object().setLayer(ragdoll);
    auto& body = crate("Crate", {0, 1.2f, 0});
    body.object().setLayer(motorcycle);
    steps(30);
    ASSERT_NEAR(body.transform().position().y, 1.0f, 0.01f);

    physics().ignoreLayerCollision(motorcycle, ragdoll);
    EXPECT_TRUE(physics().getIgnoreLayerCollision(ragdoll, motorcycle));
    EXPECT_FALSE(physics().getIgnoreLayerCollision(motorcycle, motorcycle));
    steps(30);
    ASSERT_LT(body.transform().position().y, -0.5f);

    physics().ignoreLayerCollision(ragdoll, motorcycle, false);
    EXPECT_FALSE(physics().getIgnoreLayerCollision(motorcycle, ragdoll));
    steps(100);
    EXPECT_NEAR(body.transform().position().y, -4.0f, 0.01f);
}

}  // namespace

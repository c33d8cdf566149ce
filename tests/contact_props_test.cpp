// Props that react to contact: barriers that freeze the vehicle, pushed blocks, a component that
// removes itself, cars swapped for wreckage, loose crates, tyre bursts, dropping planks, bridges
// that fall apart, the tidy-up of broken-off pieces, the plank animation probe and the cut scene.
// Contacts are real: bodies are launched at the props and the physics steps report them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/assets/Template.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "props/ActiveRigid.h"
#include "props/AfterCollisionDestroy.h"
#include "props/ChangeMeterial.h"
#include "props/DestroyParent.h"
#include "props/KinimaticRigFalse.h"
#include "props/OnCillisionKinimaticOnPlayer.h"
#include "props/OnColisionStartAnimation.h"
#include "props/OnCollisionActiveObject.h"
#include "props/OnCollisionAddRB.h"
#include "props/OnCollisionDestroyCar.h"
#include "props/OnTriggerEnterMeterialRendder.h"
#include "props/OntriggerParticals.h"
#include "props/ScriptForDestroying.h"
#include "props/StopPlayer.h"
#include "props/TakeForce.h"

namespace {

using rt::Vec3;
using Lines = std::vector<std::string>;

// Shared helpers for the tests below. Most tests build a prop, launch a tagged ball at it, step
// until the ContactLog on the prop has heard the hit, then compare the state or the clock with
// what that hit should cause.
class ContactProps : public PhysicsTest {
protected:
    // Frames much shorter than the physics step, for checking delays to within a few milliseconds.
    static constexpr float kShortFrame = 0.005f;

    // World time in seconds. Delays are measured on this clock rather than by counting steps, so
    // physics steps and short frames can be mixed in one test.
    double now() const { return world->time().time; }
    void shortFrame() { frames(1, kShortFrame); }

    // A weightless ball on its way at `velocity` (the body takes velocities once it is simulated).
    rt::RigidBody& launch(const std::string& name, const std::string& tag, const Vec3& from, const Vec3& velocity) {
        // Gravity and tag are set before the first step, so the ball neither starts to fall nor
        // meets anything without its tag.
        rt::RigidBody& body = ball(name, from, 0.5f);
        body.useGravity = false;
        body.object().setTag(tag);
        steps(1);
        body.setVelocity(velocity);
        return body;
    }

    // Steps until `log` has `count` events; false when it has not after `maxSteps`.
    bool stepUntilEvents(const ContactLog& log, size_t count, int maxSteps = 200) {
        // The count is the log's total, not the number of new events, so waiting for a second hit
        // means passing 2. The check comes before each step: nothing is stepped if the events are
        // already there, and the loop stops right after the step that brought the last one, which
        // makes now() usable as the time of the hit.
        for (int i = 0; i < maxSteps && log.events.size() < count; ++i) steps(1);
        return log.events.size() >= count;
    }

    void stepFor(double seconds) {
        // The small margin in the loop below absorbs rounding in the summed time. With steps of
        // 0.02 s, a wait of 0.06 s is three steps; without the margin a sum just short of the end
        // would add a fourth.
        const double end = now() + seconds;
        while (now() < end - 1e-6) steps(1);
    }

    // Log lines since the last call that start with `prefix`.
    static Lines linesStartingWith(const std::string& prefix) {
        Lines out;
        // Reading the log empties it, so lines with another prefix are dropped here too and a
        // later call cannot find them. Tests also call logLines() alone to discard what the setup
        // logged.
        for (const auto& line : logLines()) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

    // Leaves out objects already marked for destruction. The result keeps the order of the world's
    // list, which the smoke and wreckage tests rely on.
    std::vector<rt::SceneObject*> objectsNamed(const std::string& name) const {
        std::vector<rt::SceneObject*> out;
        for (const auto& o : world->objects()) {
            if (o->name() == name && !o->isDestroying()) out.push_back(o.get());
        }
        return out;
    }

    // Throws on a missing template, so a bad path ends the test with its name. A null entry has a
    // meaning of its own in the wreckage test and must not come about by accident.
    std::shared_ptr<rt::Template> templateAt(const std::string& path) {
        auto loaded = world->assets().get<rt::Template>(path, nullptr);
        if (!loaded) throw std::runtime_error("no template " + path);
        return loaded;
    }
};

// ---------------------------------------------------------------------------------------------
// Barriers that stop the vehicle dead

struct FreezeCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Adds the component under test to the barrier, which lets one test body serve both kinds of
    // barrier.
    std::function<void(rt::SceneObject&)> addProp;
    std::string tag;
    bool tagOnChildCollider;  // the vehicle's tagged collider sits on a child of its body
    bool frozen;
    // Every line expected with the "Kainimatic" prefix; an empty list demands that there is none.
    Lines log;
    // GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
    // dumping its bytes.
    friend void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }
};

class FreezingBarrier : public ContactProps, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezingBarrier, FreezesOnlyTheVehicleAndStaysFrozen) {
    const FreezeCase& c = GetParam();
    rt::SceneObject& barrier = make("Barrier", {0, 0, 0});
    barrier.addComponent<rt::BoxCollider>().setSize({1, 2, 2});
    c.addProp(barrier);
    ContactLog& hits = log(barrier);

    rt::RigidBody* body;
    if (c.tagOnChildCollider) {
        rt::SceneObject& vehicle = make("Vehicle", {-3, 0, 0});
        body = &vehicle.addComponent<rt::RigidBody>();
        body->useGravity = false;
        // Only this child has the tag and the collider; the body above it is untagged. The barrier
        // must therefore judge by the collider it touched and yet freeze the body that carries it.
        rt::SceneObject& tagged = make("Player Collider", {0, 0, 0}, &vehicle);
        tagged.setTag(c.tag);
        tagged.addComponent<rt::SphereCollider>().setRadius(0.5f);
        steps(1);
        body->setVelocity({5, 0, 0});
    } else {
        body = &launch("Vehicle", c.tag, {-3, 0, 0}, {5, 0, 0});
    }
    logLines();
    ASSERT_TRUE(stepUntilEvents(hits, 1));
    // The reference position is taken a step after the hit, so movement left over from the contact
    // itself does not count as drift.
    steps(1);
    const Vec3 afterHit = body->object().transform().position();
    body->addForce({0, 0, 5}, rt::ForceMode::VelocityChange);  // moves it for a second unless frozen
    steps(50);

    EXPECT_EQ(body->isKinematic, c.frozen);
    if (c.frozen) {
        // Exact equality is intended: forces do not move a kinematic body, so even a tiny drift
        // means that it was not frozen.
        EXPECT_EQ(body->object().transform().position(), afterHit);
    } else {
        // 50 steps of 0.02 s at 5 m/s come to about 5 m along z; the limit of 4 leaves room for
        // friction against the barrier.
        EXPECT_GT(body->object().transform().position().z - afterHit.z, 4.0f);
    }
    // The whole list is compared, so a second line for the same hit would fail as well.
    EXPECT_EQ(linesStartingWith("Kainimatic"), c.log);
}

void addStopPlayer(rt::SceneObject& o) { o.addComponent<StopPlayer>(); }
// Freezes as StopPlayer does, but its cases expect no log line.
void addQuietStop(rt::SceneObject& o) { o.addComponent<OnCillisionKinimaticOnPlayer>(); }

INSTANTIATE_TEST_SUITE_P(
    Props, FreezingBarrier,
    ::testing::Values(
        FreezeCase{"StopPlayerVehicle", addStopPlayer, "Player", false, true, {"Kainimatic : Vehicle"}},
        FreezeCase{"StopPlayerTaggedChild", addStopPlayer, "Player", true, true, {"Kainimatic : Player Collider"}},
        FreezeCase{"StopPlayerRock", addStopPlayer, "Untagged", false, false, {}},
        FreezeCase{"QuietStopVehicle", addQuietStop, "Player", false, true, {}},
        FreezeCase{"QuietStopRock", addQuietStop, "Ground", false, false, {}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A pushed block: one step of force along its own forward axis per hit

TEST_F(ContactProps, TakeForcePushesItsOwnBodyForOneStepOnlyWhenTheVehicleHits) {
    struct Case {
        std::string tag;
        // Force times one step: 100 N for 0.02 s is 2 newton-seconds, which gives the 2 kg block 1
        // m/s.
        float expectedPush;  // newton-seconds
    };
    constexpr float kThrust = 100.0f, kMass = 2.0f;
    for (const Case& c : {Case{"Player", kThrust * 0.02f}, Case{"Untagged", 0.0f}}) {
        SCOPED_TRACE(c.tag);
        rt::RigidBody& block = crate("Block", {0, 0, 0}, kMass);
        block.useGravity = false;
        // Up is at right angles to the mover's path along x, so the blow itself adds nothing to
        // the momentum measured along forward.
        block.object().transform().setEulerAngles({-90, 0, 0});  // its forward is straight up
        const Vec3 forward = block.object().transform().forward();
        ASSERT_NEAR(forward.y, 1.0f, 1e-4f);
        block.object().addComponent<TakeForce>().Thrust = kThrust;
        ContactLog& hits = log(block.object());
        rt::RigidBody& mover = launch("Mover", c.tag, {-3, 0, 0}, {5, 0, 0});
        ASSERT_TRUE(stepUntilEvents(hits, 1));
        // Friction with the mover may share the push; the pair's momentum along it is the push.
        auto forwardMomentum = [&] {
            return glm::dot(kMass * block.velocity() + mover.mass * mover.velocity(), forward);
        };
        steps(2);
        // A force that lasted two steps would give 4 instead of 2, far outside the tolerance.
        EXPECT_NEAR(forwardMomentum(), c.expectedPush, 0.02f);
        steps(20);  // no further push without a further hit
        EXPECT_NEAR(forwardMomentum(), c.expectedPush, 0.02f);
        // The next case builds its block and mover in the same places, so both must be gone first;
        // the step lets the destruction take effect.
        world->destroy(block.object());
        world->destroy(mover.object());
        steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// A component that removes itself 3 s after the first hit

TEST_F(ContactProps, AfterCollisionDestroyLogsOnceThreeSecondsAfterTheFirstOfTwoHits) {
    rt::SceneObject& prop = make("Sign", {0, 0, 0});
    prop.addComponent<rt::BoxCollider>().setSize({1, 2, 2});
    // A Ref turns false once its component is destroyed, so the loop below can watch for the
    // removal without touching a dead pointer.
    rt::Ref<AfterCollisionDestroy> component = &prop.addComponent<AfterCollisionDestroy>();
    ContactLog& hits = log(prop);

    rt::RigidBody& vehicle = launch("Vehicle", "Player", {-3, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(stepUntilEvents(hits, 1));
    const double firstHit = now();
    // Sends the same vehicle back for a second run. The gap from ball to sign is 3 - 0.5 - 0.5 = 2
    // m, about 0.4 s at 5 m/s, so the second hit falls well inside the first one's three seconds.
    vehicle.object().transform().setPosition({-3, 0, 0});
    steps(1);
    vehicle.setVelocity({5, 0, 0});
    ASSERT_TRUE(stepUntilEvents(hits, 2));
    // Without this the second hit might come after the component had gone, and the single log line
    // expected below would prove nothing.
    ASSERT_LT(now(), firstHit + 2.0);
    logLines();

    while (component && now() < firstHit + 4.0) steps(1);
    EXPECT_FALSE(component);
    // The tolerance is just over one physics step of 0.02 s, the finest this loop can resolve.
    EXPECT_NEAR(now(), firstHit + 3.0, 0.021);
    EXPECT_EQ(linesStartingWith("Collision"), Lines{"Collision Of Sub"});
    stepFor(3.0);  // the second hit's step lapsed with the component
    EXPECT_TRUE(linesStartingWith("Collision").empty());
    // Only the component goes; the object it sat on stays alive and active.
    EXPECT_FALSE(prop.isDestroying());
    EXPECT_TRUE(prop.activeSelf());
}

// ---------------------------------------------------------------------------------------------
// A parked car swapped for wreckage

TEST_F(ContactProps, OnCollisionDestroyCarLogsEveryHitAndSwapsTheCarForEveryWreckOnlyForTheVehicle) {
    rt::SceneObject& car = make("Parked Car", {0, 0, 0});
    // A turned car shows whether the wreckage takes over its rotation as well as its position.
    car.transform().setEulerAngles({0, 30, 0});
    car.addComponent<rt::BoxCollider>().setSize({1, 2, 2});
    ContactLog& hits = log(car);  // first: it still hears the hit that switches the car off
    auto& swap = car.addComponent<OnCollisionDestroyCar>();
    // The empty slot in the middle must be skipped without ending the loop: the wheel after it
    // still has to appear.
    swap.InstanstiatingPoint = {templateAt("templates/contact_wreck_door"), nullptr,
                                templateAt("templates/contact_wreck_wheel")};
    logLines();

    rt::RigidBody& rock = launch("Rock", "Untagged", {-3, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(stepUntilEvents(hits, 1));
    // Despite its wording, the line ends with the other object's name, not its tag: the rock is
    // tagged "Untagged".
    EXPECT_EQ(linesStartingWith("tag Of OBJ"), Lines{"tag Of OBJRock"});
    EXPECT_TRUE(car.activeSelf());
    EXPECT_TRUE(objectsNamed("Wreck Door").empty());
    // The vehicle starts from the same spot and takes the same path, so the rock has to be out of
    // its way. It goes during the first step inside launch().
    world->destroy(rock.object());

    launch("Vehicle", "Player", {-3, 0, 0}, {5, 0, 0});
    // The log still holds the rock's hit, so the vehicle's is the second.
    ASSERT_TRUE(stepUntilEvents(hits, 2));
    EXPECT_EQ(linesStartingWith("tag Of OBJ"), Lines{"tag Of OBJVehicle"});
    EXPECT_FALSE(car.activeSelf());
    const auto doors = objectsNamed("Wreck Door");
    const auto wheels = objectsNamed("Wreck Wheel");
    ASSERT_EQ(doors.size(), 1u);
    ASSERT_EQ(wheels.size(), 1u);
    const auto& all = world->objects();
    // Position in the world's object list, used here as the order of creation.
    auto indexOf = [&all](const rt::SceneObject* o) {
        return std::find_if(all.begin(), all.end(), [o](const auto& p) { return p.get() == o; }) - all.begin();
    };
    EXPECT_LT(indexOf(doors[0]), indexOf(wheels[0]));  // array order
    for (const rt::SceneObject* piece : {doors[0], wheels[0]}) {
        EXPECT_LT(glm::length(piece->transform().position() - car.transform().position()), 1e-4f);
        EXPECT_NEAR(piece->transform().eulerAngles().y, 30.0f, 0.01f);
    }
}

// ---------------------------------------------------------------------------------------------
// A loose crate: any touch sets its fire going and gives it one body of its own

TEST_F(ContactProps, AnyTouchLightsTheFireAndLoosensTheCrateWithOneBodyForGood) {
    ground();
    rt::SceneObject& fire = make("Fire", {0, 3, 0});
    fire.setActive(false);
    // With no rigid body the crate hangs in the air at this height until something touches it.
    rt::SceneObject& crateProp = make("Loose Crate", {3, 2, 0});
    crateProp.addComponent<rt::BoxCollider>();
    crateProp.addComponent<OnCollisionActiveObject>().Fire = &fire;
    crateProp.addComponent<OnCollisionAddRB>();
    ContactLog& hits = log(crateProp);
    // Time for a false start to show: untouched, the crate must neither light the fire nor gain a
    // body.
    steps(20);
    EXPECT_FALSE(fire.activeSelf());
    EXPECT_TRUE(crateProp.getComponents<rt::RigidBody>().empty());

    ball("Stone", {3, 4, 0}, 0.3f);
    ASSERT_TRUE(stepUntilEvents(hits, 1));
    EXPECT_TRUE(fire.activeSelf());
    ASSERT_TRUE(stepUntilEvents(hits, 2, 300));  // lands on the ground: a second touch
    steps(50);
    // The landing is a second touch, so exactly one body shows that the component does not add
    // another on each contact.
    EXPECT_EQ(crateProp.getComponents<rt::RigidBody>().size(), 1u);
    EXPECT_NEAR(crateProp.transform().position().y, 1.0f, 0.05f);  // fell onto the ground
}

// ---------------------------------------------------------------------------------------------
// Tyre bursts

TEST_F(ContactProps, OntriggerParticalsBurstsAtBothTyresOnEveryEntry) {
    // The tyres differ in place and in yaw, so smoke made at the wrong tyre or with the other's
    // rotation is caught.
    rt::SceneObject& tyre1 = make("Tyre 1", {1, 0, 2});
    tyre1.transform().setEulerAngles({0, 90, 0});
    rt::SceneObject& tyre2 = make("Tyre 2", {-1, 0, 2});
    tyre2.transform().setEulerAngles({0, 315, 0});
    rt::SceneObject& zone = trigger("Burst Zone", {0, 0, 0}).object();
    auto& bursts = zone.addComponent<OntriggerParticals>();
    bursts.ParticalsForTrigger = templateAt("templates/contact_tyre_smoke");
    bursts.Tyre01 = &tyre1;
    bursts.Tyre02 = &tyre2;

    for (size_t entry = 1; entry <= 2; ++entry) {
        rt::RigidBody& wheel = ball("Wheel", {0, 0, 0}, 0.3f);
        wheel.useGravity = false;
        steps(2);
        const auto smoke = objectsNamed("Tyre Smoke");
        // Earlier smoke is still there, so the total grows by two per entry: 2, then 4.
        ASSERT_EQ(smoke.size(), 2 * entry);
        for (size_t i = 0; i < 2; ++i) {
            const rt::SceneObject& tyre = i == 0 ? tyre1 : tyre2;
            // Picks the newest pair. On the second entry, with four in the list, i = 0 gives index
            // 2 for the first tyre and i = 1 gives index 3 for the second.
            const rt::SceneObject& made = *smoke[smoke.size() - 2 + i];
            EXPECT_LT(glm::length(made.transform().position() - tyre.transform().position()), 1e-4f);
            EXPECT_NEAR(made.transform().eulerAngles().y, tyre.transform().eulerAngles().y, 0.01f);
        }
        // Removing the ball empties the zone, so the next one counts as a new entry.
        world->destroy(wheel.object());
        steps(2);
    }
}

// ---------------------------------------------------------------------------------------------
// A held plank that drops 0.3 s after the front wheel touches it

TEST_F(ContactProps, KinimaticRigFalseDropsThePlankOnlyAfterTheFrontWheelAndOnlyAfterTheDelay) {
    struct Case {
        std::string wheelName;
        bool drops;
    };
    for (const auto& [wheelName, drops] : {Case{"front wheel", true}, Case{"rear wheel", false}}) {
        SCOPED_TRACE(wheelName);
        rt::RigidBody& plank = crate("Hanging Plank", {0, 0, 0});
        plank.isKinematic = true;
        auto& dropper = plank.object().addComponent<KinimaticRigFalse>();
        ContactLog& hits = log(plank.object());
        steps(1);
        EXPECT_EQ(dropper.Rb.get(), &plank);  // taken on start

        // Both cases use the same tag, so only the object's name can decide whether the plank
        // drops.
        rt::RigidBody& wheel = launch(wheelName, "Wheels", {-3, 0, 0}, {5, 0, 0});
        ASSERT_TRUE(stepUntilEvents(hits, 1));
        const double hit = now();
        while (now() < hit + 0.28) steps(1);
        // The two checks stand about one physics step either side of 0.3 s: still held at 0.28,
        // released by 0.32.
        EXPECT_TRUE(plank.isKinematic);
        while (now() < hit + 0.32) steps(1);
        EXPECT_EQ(plank.isKinematic, !drops);
        stepFor(1.0);
        // A second of free fall is nearly 5 m, so 1 m separates a dropped plank clearly from a
        // held one.
        EXPECT_EQ(plank.object().transform().position().y < -1.0f, drops);
        world->destroy(plank.object());
        world->destroy(wheel.object());
        steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// A bridge that falls apart plank by plank, and the tidy-up of its pieces

class FallingBridge : public ContactProps {
protected:
    void SetUp() override {
        ContactProps::SetUp();
        ASSERT_TRUE(world->loadSceneNow("contact_bridge"));
        for (int i = 0; i < 5; ++i) planks.emplace_back(world->find("Plank " + std::to_string(i)));
        bridge = world->find("Bridge");
        gate = &log(*world->find("Bridge Gate"));
        // Lets the scene's components start before a test sends anything into the gate.
        steps(1);
    }
    // Puts a weightless ball named `name` into the gate's trigger; true once the gate heard it.
    bool enterGate(const std::string& name) {
        // One more than the log holds now, so the helper works whatever the gate has heard before.
        // The ball appears inside the trigger, so five steps are ample.
        ball(name, {0, 1, 0}, 0.3f).useGravity = false;
        return stepUntilEvents(*gate, gate->events.size() + 1, 5);
    }

    // Refs rather than pointers, because the tests go on asking about planks and a bridge that
    // have been destroyed.
    std::vector<rt::Ref<rt::SceneObject>> planks;
    rt::Ref<rt::SceneObject> bridge;
    ContactLog* gate = nullptr;
};

TEST_F(FallingBridge, FrontWheelReleasesAPlankEvery0_8sTheLastAt3_2sAndEachGoesHalfASecondLater) {
    ASSERT_TRUE(enterGate("front wheel"));
    const double entered = now();
    // -1 means not seen yet. Each time is written once, on the first frame that shows the change,
    // and one never written fails the checks below.
    std::vector<double> released(5, -1.0), gone(5, -1.0);
    double bridgeGone = -1.0;
    while (now() < entered + 5.0) {
        for (size_t i = 0; i < planks.size(); ++i) {
            // Destruction is checked first, since the branch after it reads the plank's parent.
            // Losing the parent is what counts as release.
            if (!planks[i]) {
                if (gone[i] < 0) gone[i] = now();
            } else if (released[i] < 0 && !planks[i]->parent()) {
                released[i] = now();
                EXPECT_TRUE(planks[i]->getComponent<rt::RigidBody>());
                EXPECT_NEAR(planks[i]->transform().position().x, 6.0f + i, 1e-4f);  // kept its place
            }
        }
        if (!bridge && bridgeGone < 0) bridgeGone = now();
        shortFrame();
    }
    for (size_t i = 0; i < planks.size(); ++i) {
        SCOPED_TRACE("plank " + std::to_string(i));
        // Expected at 0, 0.8, 1.6, 2.4 and 3.2 s. The entry is known only to within a physics
        // step, hence the wider tolerance than for the half second below, where both ends are
        // sampled every 5 ms.
        EXPECT_NEAR(released[i] - entered, 0.8 * i, 0.021);
        EXPECT_NEAR(gone[i] - released[i], 0.5, 0.011);
    }
    EXPECT_NEAR(released[4] - entered, 3.2, 0.021);
    // Detached pieces are no children: the bridge goes in the frame after its last plank left.
    EXPECT_NEAR(bridgeGone - released[4], kShortFrame, 1e-3);
}

TEST_F(FallingBridge, AnotherWheelReleasesNothing) {
    ASSERT_TRUE(enterGate("rear wheel"));
    // Longer than the 3.2 s in which a front wheel would have released all five planks.
    stepFor(4.0);
    for (const auto& plank : planks) {
        ASSERT_TRUE(plank);
        EXPECT_EQ(plank->parent(), bridge.get());
    }
}

TEST_F(ContactProps, ScriptForDestroyingGoesHalfASecondAfterDetachingAndDestroyParentOnItsFirstChildlessFrame) {
    rt::SceneObject& box = make("Crate Box", {0, 0, 0});
    box.addComponent<DestroyParent>();
    rt::Ref<rt::SceneObject> container = &box;
    rt::Ref<rt::SceneObject> first = &make("Piece A", {0, 1, 0}, &box);
    rt::Ref<rt::SceneObject> second = &make("Piece B", {0, 2, 0}, &box);
    first->addComponent<ScriptForDestroying>();
    second->addComponent<ScriptForDestroying>();
    // Four times the half second, so a countdown that ran while the pieces still had a parent
    // would show.
    stepFor(2.0);  // parented pieces stay
    ASSERT_TRUE(first && second && container);

    const double detached = now();
    first->transform().setParent(nullptr);
    while (first && now() < detached + 1.0) shortFrame();
    // Two short frames of tolerance: one for noticing the detachment, one for the removal.
    EXPECT_NEAR(now(), detached + 0.5, 0.011);
    EXPECT_TRUE(second);
    EXPECT_TRUE(container);  // one child left

    second->transform().setParent(nullptr);
    shortFrame();
    EXPECT_FALSE(container);
    EXPECT_TRUE(second);  // the piece outlives its old container by its own half second
}

// ---------------------------------------------------------------------------------------------
// The plank animation probe

struct PlankCase {
    std::string name;
    std::string plankTag;
    // The wheel is grounded below a height of 0.5 + 0.6 = 1.1: at 0.9 it reaches down to 0.3,
    // inside the plank, while at 1.5 it stops at 0.9, clear of it.
    float wheelHeight;  // the plank's top is at 0.5; the wheel reaches 0.6 below its centre
    bool animates;
    friend void PrintTo(const PlankCase& c, std::ostream* os) { *os << c.name; }
};

class PlankAnimation : public ContactProps, public ::testing::WithParamInterface<PlankCase> {};

TEST_P(PlankAnimation, StartsOnlyFrom10sAndOnlyOnAStartAniPlankUnderTheWheel) {
    const PlankCase& c = GetParam();
    rt::SceneObject& plank = make("Plank", {0, 0, 0});
    plank.setTag(c.plankTag);
    plank.addComponent<rt::BoxCollider>().setSize({4, 1, 4});
    auto& animator = plank.addComponent<rt::Animator>();
    // Starts switched off, since switching it on is the effect under test.
    animator.setEnabled(false);

    rt::SceneObject& wheel = make("Front Wheel", {0, c.wheelHeight, 0});
    auto& probe = wheel.addComponent<rt::WheelCollider>();
    probe.radius = 0.3f;
    probe.suspensionDistance = 0.3f;
    auto& starter = wheel.addComponent<OnColisionStartAnimation>();
    steps(1);
    EXPECT_EQ(starter.WheelColliderFL.get(), &probe);
    const double started = now();

    while (now() < started + 9.97) steps(1);
    // Confirms the setup before the deadline: in the OtherTag case the wheel does touch the plank,
    // so the tag alone must keep the animation off.
    ASSERT_EQ(probe.isGrounded(), c.wheelHeight < 1.1f);
    EXPECT_FALSE(animator.enabled());
    // Carries the clock from just before 10 s to just after it.
    stepFor(0.06);
    EXPECT_EQ(animator.enabled(), c.animates);
    stepFor(2.0);
    EXPECT_EQ(animator.enabled(), c.animates);
}

INSTANTIATE_TEST_SUITE_P(Props, PlankAnimation,
                         ::testing::Values(PlankCase{"StartAniUnderTheWheel", "StartAni", 0.9f, true},
                                           PlankCase{"OtherTag", "Ground", 0.9f, false},
                                           PlankCase{"WheelInTheAir", "StartAni", 1.5f, false}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// The two-shot cut scene, with the marker components beside it

TEST_F(ContactProps, CutSceneSwitchesDumyOnAtStartAndCamASecondLater) {
    ASSERT_TRUE(world->loadSceneNow("contact_cutscene"));
    rt::SceneObject* dumy = nullptr;
    rt::SceneObject* cam = nullptr;
    // Goes by name alone, so the objects are found whether or not they are switched on.
    for (const auto& o : world->objects()) {
        if (o->name() == "Dummy Shot") dumy = o.get();
        if (o->name() == "Cut Camera") cam = o.get();
    }
    ASSERT_TRUE(dumy && cam);
    const auto* marker = dumy->getComponent<OnTriggerEnterMeterialRendder>();
    // The marker is checked only for its material reference having been resolved from the scene.
    ASSERT_TRUE(marker && marker->mat);
    EXPECT_EQ(marker->mat->path(), "materials/contact_paint");
    EXPECT_TRUE(dumy->getComponent<ChangeMeterial>());

    steps(1);
    const double started = now();
    EXPECT_TRUE(dumy->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    while (now() < started + 0.97) steps(1);
    EXPECT_FALSE(cam->activeSelf());
    // Crosses the one-second mark: the camera is still off at about 0.98 s and must be on by about
    // 1.04 s.
    stepFor(0.06);
    EXPECT_TRUE(cam->activeSelf());
}

}  // namespace

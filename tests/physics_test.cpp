// Rigid bodies on the Bullet backend: shapes and scale at rest, force modes, frozen axes, the
// angular velocity clamp, kinematic switching, transforms and fields changed from code, compound
// bodies.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/physics/MeshCollider.h"

namespace {

using rt::Vec3;

// Holds for a rotation about z alone, where q.z = sin(a / 2) and q.w = cos(a / 2). A quarter turn
// has z = w = 0.707, so atan2 gives 0.785 and the result is 1.571 rad.
float angleAboutZ(const rt::Quat& q) { return 2.0f * std::atan2(q.z, q.w); }

struct RestCase {
    std::string name;
    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
    // Called after the scale is set and before the rigid body is added, so the shape is made on an
    // object that already has its final scale.
    std::function<void(rt::SceneObject&)> addShape;
    Vec3 scale;
    float restHeight;  // of the object's centre; the ground's top is at 0.5
};

class RestingShapes : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingShapes, FallOntoAStaticBoxAndRestAtTheirScaledSize) {
    ground();
    rt::SceneObject& o = make("Dropped", {0, 4, 0});
    o.transform().setLocalScale(GetParam().scale);
    GetParam().addShape(o);
    auto& body = o.addComponent<rt::RigidBody>();
    // 150 steps of 0.02 s are 3 s. The fall from y = 4 takes about 0.8 s, which leaves the rest
    // for settling.
    steps(150);
    EXPECT_NEAR(o.transform().position().y, GetParam().restHeight, 0.01f);
    // The height alone could be met in passing; the low speed shows that the object has come to
    // rest there.
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

rt::SphereCollider& sphere(rt::SceneObject& o) { return o.addComponent<rt::SphereCollider>(); }
// Direction 1 stands the capsule along y and 2 lays it along z, which is why the two capsule cases
// rest at different heights.
rt::CapsuleCollider& capsule(rt::SceneObject& o, int direction) {
    auto& c = o.addComponent<rt::CapsuleCollider>();
    c.setDirection(direction);
    return c;
}

// Each height is the ground's top at 0.5 plus the distance from the object's centre down to the
// lowest point of its shape. The box moved down by 0.5 reaches 1 m below its object and rests at
// 1.5. A sphere scaled by (1, 3, 1) has a radius of 0.5 * 3 = 1.5 and rests at 2. The capsule
// reaches 1 m down when standing and only its radius, 0.5, when lying.
INSTANTIATE_TEST_SUITE_P(
    Physics, RestingShapes,
    ::testing::Values(RestCase{"Box", [](rt::SceneObject& o) { o.addComponent<rt::BoxCollider>(); }, {1, 1, 1}, 1.0f},
                      RestCase{
                          "BoxScaled", [](rt::SceneObject& o) { o.addComponent<rt::BoxCollider>(); }, {2, 2, 2}, 1.5f},
                      RestCase{"OffCentreBox",
                               [](rt::SceneObject& o) {
                                   o.addComponent<rt::BoxCollider>().setCenter({0, -0.5f, 0});
                               },
                               {1, 1, 1},
                               1.5f},
                      RestCase{"Sphere", [](rt::SceneObject& o) { sphere(o); }, {1, 1, 1}, 1.0f},
                      RestCase{"SphereTakesLargestScale", [](rt::SceneObject& o) { sphere(o); }, {1, 3, 1}, 2.0f},
                      RestCase{"StandingCapsule", [](rt::SceneObject& o) { capsule(o, 1); }, {1, 1, 1}, 1.5f},
                      RestCase{"LyingCapsule", [](rt::SceneObject& o) { capsule(o, 2); }, {1, 1, 1}, 1.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, ABodyRestsOnAMeshGroundFromItsSceneFile) {
    ASSERT_TRUE(world->loadSceneNow("phys_mesh_ground"));
    rt::SceneObject* crateObject = world->find("Crate");
    // Asserted before use, as find() gives a pointer and the lines below dereference it.
    ASSERT_TRUE(crateObject);
    steps(150);
    EXPECT_NEAR(crateObject->transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, AMeshWithAnIndexPastItsVerticesRefusesTheScene) {
    EXPECT_FALSE(world->loadSceneNow("phys_mesh_bad"));
    const auto lines = logLines();
    // back() on an empty vector is undefined, so the test stops here if nothing was logged. The
    // refusal has to be the last line logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("index 7 past the last of 4 vertices"), std::string::npos) << lines.back();
}

// The velocity is expected twice: straight after the call, and after the step that follows. The
// two differ for the modes that act over time.
struct ForceCase {
    std::string name;
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
    rt::ForceMode mode;
    Vec3 input;
    Vec3 velocityAtOnce;
    Vec3 velocityAfterStep;
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Mass 2, no gravity, one step of 0.02 s.
TEST_P(ForceModes, ChangeTheVelocityAtOnceOrOverTheStep) {
    auto& body = crate("Crate", {0, 10, 0}, 2.0f);
    body.useGravity = false;
    // With gravity off this step leaves the crate at rest, so the expected velocities are those of
    // the push alone.
    steps(1);
    body.addForce(GetParam().input, GetParam().mode);
    // Read between the push and the step, the only place where an immediate change can be told
    // from one that waits for the step.
    const Vec3 atOnce = body.velocity();
    steps(1);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(atOnce[axis], GetParam().velocityAtOnce[axis], 1e-5f);
        EXPECT_NEAR(body.velocity()[axis], GetParam().velocityAfterStep[axis], 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(
        ForceCase{"ImpulseOfMassTimesVelocity", rt::ForceMode::Impulse, {6, 0, -2}, {3, 0, -1}, {3, 0, -1}},
        ForceCase{"VelocityChange", rt::ForceMode::VelocityChange, {3, 0, -1}, {3, 0, -1}, {3, 0, -1}},
        ForceCase{"Force", rt::ForceMode::Force, {100, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        ForceCase{"Acceleration", rt::ForceMode::Acceleration, {50, 0, 0}, {0, 0, 0}, {1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// A solid sphere of radius 0.5 and mass 1 has an inertia of 0.1, so an impulse of 1 N s at 1 m
// from its centre turns it at 10 rad/s about the lever arm times the impulse, (0, -1, 0).
TEST_F(PhysicsTest, AnImpulseOffTheCentreAlsoTurnsTheBody) {
    auto& body = ball("Ball", {0, 10, 0});
    body.useGravity = false;
    body.addForceAtPosition({0, 0, 1}, {1, 10, 0}, rt::ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
    // Read before a step has run: the default limit of 7 rad/s, which the clamp test below shows
    // acting in a step, is under the 10 expected here.
    EXPECT_NEAR(body.angularVelocity().y, -10.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-6f);
}

struct FreezeCase {
    std::string name;
    friend void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }
    int constraints;
    Vec3 impulse;
    Vec3 angularImpulse;
    // Gets the position from before the pushes, so a check can compare a frozen axis with its
    // exact starting value.
    std::function<void(const rt::RigidBody&, const Vec3& start)> check;
};

class FrozenAxes : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// A box dropped onto a slope, pushed and spun: the frozen axes must not move at all.
TEST_P(FrozenAxes, StayExactlyWhereTheyWere) {
    auto& slope = ground();
    // The tilt makes the contact push sideways as well as up, so the frozen axes are tested
    // against the contact and not just against the pushes.
    slope.transform().setLocalEulerAngles({0, 0, 20});
    auto& body = crate("Crate", {0.3f, 2, 0.2f});
    body.setConstraints(GetParam().constraints);
    const Vec3 start = body.transform().position();
    body.addForce(GetParam().impulse, rt::ForceMode::Impulse);
    body.addTorque(GetParam().angularImpulse, rt::ForceMode::Impulse);
    steps(100);
    GetParam().check(body, start);
}

// Frozen axes are compared with EXPECT_EQ on purpose, because a tolerance would let a slow drift
// through. Two cases also look at a free axis: the crate frozen in x must have dropped by more
// than 0.5, and the one frozen in x and y rotation must have turned about z. Otherwise a body that
// did not move at all would pass them.
INSTANTIATE_TEST_SUITE_P(Physics, FrozenAxes,
                         ::testing::Values(FreezeCase{"PositionX",
                                                      rt::RigidBody::FreezePositionX,
                                                      {3, 0, 1},
                                                      {0, 0, 0},
                                                      [](const rt::RigidBody& b, const Vec3& start) {
                                                          EXPECT_EQ(b.transform().position().x, start.x);
                                                          EXPECT_LT(b.transform().position().y, start.y - 0.5f);
                                                      }},
                                           FreezeCase{"PositionXAndZ",
                                                      rt::RigidBody::FreezePositionX | rt::RigidBody::FreezePositionZ,
                                                      {3, 0, 1},
                                                      {1, 2, 3},
                                                      [](const rt::RigidBody& b, const Vec3& start) {
                                                          EXPECT_EQ(b.transform().position().x, start.x);
                                                          EXPECT_EQ(b.transform().position().z, start.z);
                                                      }},
                                           FreezeCase{"Rotation",
                                                      rt::RigidBody::FreezeRotation,
                                                      {3, 0, 1},
                                                      {1, 2, 3},
                                                      [](const rt::RigidBody& b, const Vec3&) {
                                                          EXPECT_EQ(b.transform().rotation(), rt::identityRotation());
                                                          EXPECT_EQ(b.angularVelocity(), Vec3(0, 0, 0));
                                                      }},
                                           FreezeCase{"RotationXAndY",
                                                      rt::RigidBody::FreezeRotationX | rt::RigidBody::FreezeRotationY,
                                                      {0, 0, 0},
                                                      {1, 2, 3},
                                                      [](const rt::RigidBody& b, const Vec3&) {
                                                          const rt::Quat q = b.transform().rotation();
                                                          EXPECT_EQ(q.x, 0.0f);
                                                          EXPECT_EQ(q.y, 0.0f);
                                                          EXPECT_GT(std::abs(q.z), 0.01f);
                                                      }}),
                         [](const auto& info) { return info.param.name; });

// Starts with a position axis frozen to show that the switch sets and clears the three rotation
// bits and leaves the other constraints alone.
TEST_F(PhysicsTest, FreezeRotationSetsAndClearsAllThreeAxes) {
    auto& body = crate("Crate", {0, 2, 0});
    body.setConstraints(rt::RigidBody::FreezePositionY);
    body.setFreezeRotation(true);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_EQ(body.constraints, rt::RigidBody::FreezePositionY | rt::RigidBody::FreezeRotation);
    body.setFreezeRotation(false);
    EXPECT_FALSE(body.freezeRotation());
    EXPECT_EQ(body.constraints, rt::RigidBody::FreezePositionY);
}

// The clamp acts before the poses move, so the wheel also turns by no more than the clamp allows.
TEST_F(PhysicsTest, MaxAngularVelocityClampsASpunWheel) {
    auto& wheel = ball("Wheel", {0, 5, 0});
    wheel.useGravity = false;
    // VelocityChange ignores the inertia, so this asks for 100 rad/s, far above the default limit
    // of 7.
    wheel.addTorque({0, 0, 100}, rt::ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(glm::length(wheel.angularVelocity()), 7.0f, 1e-4f);
    // One step at 7 rad/s turns the ball by 0.14 rad. If the pose moved before the clamp, it would
    // turn by 100 * 0.02 = 2 rad.
    EXPECT_NEAR(angleAboutZ(wheel.transform().rotation()), 7.0f * step(), 1e-4f);

    wheel.setMaxAngularVelocity(50.0f);
    // The ball still turns at 7, so the sum is 107 rad/s before the new limit cuts it to 50.
    wheel.addTorque({0, 0, 100}, rt::ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(wheel.angularVelocity().z, 50.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyHoldsStillAndResumesFallingWhenDynamicAgain) {
    auto& body = crate("Crate", {0, 20, 0});
    steps(10);
    ASSERT_LT(body.velocity().y, -1.0f);

    body.setKinematic(true);
    // Switching to kinematic drops the falling speed at once, without a step. That is why the fall
    // further down starts from rest.
    EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
    const float heldAt = body.transform().position().y;
    steps(25);
    EXPECT_EQ(body.transform().position().y, heldAt);

    body.setKinematic(false);
    steps(25);  // 0.5 s from rest: about g t^2 / 2 = 1.23 m
    EXPECT_NEAR(heldAt - body.transform().position().y, 1.23f, 0.05f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
    ground();
    auto& pusher = crate("Pusher", {-3, 1, 0});
    pusher.setKinematic(true);
    auto& pushed = crate("Pushed", {0, 1, 0});
    steps(10);
    for (int i = 0; i < 100; ++i) {
        // A kinematic body is moved through its transform, one small move before each step; its
        // velocity comes from these moves, 0.04 m / 0.02 s.
        pusher.transform().translate({0.04f, 0, 0}, rt::Space::World);  // 2 m/s, from x = -3 to 1
        steps(1);
    }
    EXPECT_NEAR(pusher.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);
    // The pusher's centre ends at x = 1, and two half boxes of 0.5 put the pushed crate at about x
    // = 2; 0.05 is left as tolerance.
    EXPECT_GT(pushed.transform().position().x, 1.95f);
}

// Velocities are kept through a teleport.
TEST_F(PhysicsTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    auto& body = crate("Crate", {0, 5, 0});
    body.useGravity = false;
    body.setVelocity({1, 0, 0});
    steps(5);
    // The next step takes in the new position and then moves on from it, hence x = 10 + 1 * 0.02
    // after that step.
    body.transform().setPosition({10, 20, 30});
    steps(1);
    const Vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, 10.0f + step(), 1e-4f);
    EXPECT_NEAR(p.y, 20.0f, 1e-5f);
    EXPECT_NEAR(p.z, 30.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(body.position(), p);
}

TEST_F(PhysicsTest, MovingAStaticColliderFromCodeMovesItsShape) {
    auto& floor = ground();
    auto& body = crate("Crate", {0, 1, 0});
    steps(20);
    // The crate already rests on the floor here, so the move has to set it falling again. The
    // floor's top goes from 0.5 to -9.5, which puts the crate's centre at -9; the 10 m drop takes
    // about 1.4 s of the 2 s that follow.
    floor.transform().setPosition({0, -10, 0});
    steps(100);
    EXPECT_NEAR(body.transform().position().y, -9.0f, 0.01f);
}

// What the physics takes in before each step, for a static floor under a parent: its own fields,
// its parent's transform and switch, and its place in the hierarchy, each changed once the crate
// rests on it.
struct FloorChange {
    std::string name;
    friend void PrintTo(const FloorChange& c, std::ostream* os) { *os << c.name; }
    // Gets the test as well as the floor, since some changes make further objects, set layer rules
    // or run a step of their own.
    std::function<void(PhysicsTest&, rt::BoxCollider& floor)> change;
    std::optional<float> crateRestsAt;  // the crate's centre; none: it falls through
};

class ChangedFloors : public PhysicsTest, public ::testing::WithParamInterface<FloorChange> {};

TEST_P(ChangedFloors, TakeEffectAtTheNextStep) {
    rt::SceneObject& holder = make("Holder", {0, 0, 0});
    auto& floor = make("Floor", {0, 0, 0}, &holder).addComponent<rt::BoxCollider>();
    floor.setSize({20, 1, 20});
    auto& body = crate("Crate", {0, 1.2f, 0});
    steps(50);
    // The crate must lie on the floor before the change, or the heights below would say nothing
    // about it.
    ASSERT_NEAR(body.transform().position().y, 1.0f, 0.01f);
    GetParam().change(*this, floor);
    steps(100);
    if (const auto restsAt = GetParam().crateRestsAt) {
        EXPECT_NEAR(body.transform().position().y, *restsAt, 0.02f);
    } else {
        // Two seconds of free fall cover nearly 20 m, so -5 tells a fall from a crate that merely
        // sank a little.
        EXPECT_LT(body.transform().position().y, -5.0f);
    }
}

void moveParent(PhysicsTest&, rt::BoxCollider& f) { f.transform().parent()->setPosition({0, -2, 0}); }
void flattenParent(PhysicsTest&, rt::BoxCollider& f) { f.transform().parent()->setLocalScale({1, 0.2f, 1}); }
void flattenFloor(PhysicsTest&, rt::BoxCollider& f) { f.setSize({20, 0.2f, 20}); }
void lowerCentre(PhysicsTest&, rt::BoxCollider& f) { f.setCenter({0, -2, 0}); }
void makeTrigger(PhysicsTest&, rt::BoxCollider& f) { f.setTrigger(true); }
void moveToIgnoredLayer(PhysicsTest& t, rt::BoxCollider& f) {
    // The crate is on layer 0 and only the floor moves to layer 5, so the rule cuts this pair
    // apart and no other setting of the floor changes.
    t.physics().ignoreLayerCollision(0, 5);
    f.object().setLayer(5);
}
void switchParentOff(PhysicsTest&, rt::BoxCollider& f) { f.transform().parent()->object().setActive(false); }
void moveUnderALowerParent(PhysicsTest& t, rt::BoxCollider& f) {
    // With false the floor keeps its local position of zero and so takes on the new parent's
    // height of -2. Keeping its world position would leave it where it was, and the crate with it.
    f.transform().setParent(&t.make("Lower", {0, -2, 0}).transform(), false);
}
// The new parent's own moves reach the floor once it hangs there, a step later.
void moveTheNewParent(PhysicsTest& t, rt::BoxCollider& f) {
    rt::SceneObject& other = t.make("Other", {0, 0, 0});
    // With true the floor stays in place, so the drop to -2 below can come only from the new
    // parent's later move.
    f.transform().setParent(&other.transform(), true);
    t.steps(1);
    other.transform().setPosition({0, -2, 0});
}

// The crate's centre rests 0.5 above the floor's top. Lowered by 2, the top is at -1.5 and the
// crate at -1. Flattened to a fifth, the floor is 0.2 thick with its top at 0.1, which gives 0.6.
INSTANTIATE_TEST_SUITE_P(Physics, ChangedFloors,
                         ::testing::Values(FloorChange{"ParentMoved", moveParent, -1.0f},
                                           FloorChange{"ParentScaled", flattenParent, 0.6f},
                                           FloorChange{"SizeEdited", flattenFloor, 0.6f},
                                           FloorChange{"CentreEdited", lowerCentre, -1.0f},
                                           FloorChange{"MadeATrigger", makeTrigger, std::nullopt},
                                           FloorChange{"MovedToAnIgnoredLayer", moveToIgnoredLayer, std::nullopt},
                                           FloorChange{"ParentSwitchedOff", switchParentOff, std::nullopt},
                                           FloorChange{"MovedUnderALowerParent", moveUnderALowerParent, -1.0f},
                                           FloorChange{"NewParentMoved", moveTheNewParent, -1.0f}),
                         [](const auto& info) { return info.param.name; });

// A body without a collider of its own: the child's sphere is its shape and its centre of mass,
// so it lands on the sphere and stays level; the contact reaches both objects.
TEST_F(PhysicsTest, ChildCollidersAreShapesOfTheirParentsBody) {
    rt::BoxCollider& floor = ground();
    rt::SceneObject& parent = make("Parent", {0, 3, 0});
    auto& body = parent.addComponent<rt::RigidBody>();
    rt::SceneObject& child = make("Child", {2, 0, 0}, &parent);
    child.addComponent<rt::SphereCollider>();
    // The logs are attached before the steps, as the landing they must record happens during them.
    ContactLog& parentLog = log(parent);
    ContactLog& childLog = log(child);
    ContactLog& groundLog = log(floor.object());
    steps(150);
    EXPECT_EQ(child.getComponent<rt::SphereCollider>()->attachedRigidbody(), &body);
    EXPECT_NEAR(child.transform().position().y, 1.0f, 0.01f);
    // The sphere hangs 2 m to the side of the parent. With the centre of mass left at the parent's
    // origin, the contact would tip the body over.
    EXPECT_NEAR(angleAboutZ(parent.transform().rotation()), 0.0f, 1e-4f);
    EXPECT_EQ(parentLog.events, std::vector<std::string>{"hit Ground"});
    EXPECT_EQ(childLog.events, std::vector<std::string>{"hit Ground"});
    // The ground is told of the child, whose collider touched it, and not of the parent that
    // carries the body.
    EXPECT_EQ(groundLog.events, std::vector<std::string>{"hit Child"});
}

// The child's body is made before its parent's, yet each object ends where its own body is:
// the parent's pose is written first, then the child's.
TEST_F(PhysicsTest, ABodyBelowAnotherBodyEndsWhereItsOwnBodyIs) {
    rt::SceneObject& parent = make("Parent", {0, 10, 0});
    rt::SceneObject& child = make("Child", {3, 0, 0}, &parent);
    child.addComponent<rt::SphereCollider>();
    auto& childBody = child.addComponent<rt::RigidBody>();
    parent.addComponent<rt::BoxCollider>();
    auto& parentBody = parent.addComponent<rt::RigidBody>();
    childBody.useGravity = parentBody.useGravity = false;
    parentBody.setVelocity({1, 0, 0});
    childBody.setVelocity({0, 0, 2});
    steps(10);
    // Ten steps are 0.2 s: the parent reaches x = 0.2 and the child z = 0.4. The child must stay
    // at x = 3; at 3.2 it would have been carried along by the parent's transform.
    const float t = 10 * step();
    EXPECT_NEAR(glm::length(parent.transform().position() - Vec3(t, 10, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(child.transform().position() - Vec3(3, 10, 2 * t)), 0.0f, 1e-4f);
    EXPECT_EQ(child.transform().position(), childBody.position());
}

// A body's compound meets the ground through the one child the layer rules let touch it, though
// the child made first may not: the pair is not refused for the compound as a whole.
TEST_F(PhysicsTest, ACompoundTouchesThroughAnyChildTheLayersAllow) {
    ground();
    rt::SceneObject& parent = make("Parent", {0, 3, 0});
    rt::SceneObject& ghost = make("Ghost", {0, -0.5f, 0}, &parent);
    // The ghost's lowest point is 0.75 below the parent and the foot's only 0.5. If the ghost
    // touched the ground, the parent would rest at 1.25 instead of 1.
    ghost.addComponent<rt::SphereCollider>().setRadius(0.25f);
    ghost.setLayer(5);
    make("Foot", {0, 0, 0}, &parent).addComponent<rt::SphereCollider>();
    // Without the freeze the body could roll about on the foot's sphere, and the height would no
    // longer tell which child carries it.
    parent.addComponent<rt::RigidBody>().constraints = rt::RigidBody::FreezeRotation;
    physics().ignoreLayerCollision(0, 5);
    steps(150);
    EXPECT_NEAR(parent.transform().position().y, 1.0f, 0.01f);
}

// A body put under another body while both move is written after it from then on, so that each
// object ends where its own body is.
TEST_F(PhysicsTest, ABodyReparentedUnderAnotherIsWrittenAfterIt) {
    rt::SceneObject& child = make("Child", {3, 10, 0});
    child.addComponent<rt::SphereCollider>();
    auto& childBody = child.addComponent<rt::RigidBody>();
    rt::SceneObject& parent = make("Parent", {0, 10, 0});
    parent.addComponent<rt::BoxCollider>();
    auto& parentBody = parent.addComponent<rt::RigidBody>();
    childBody.useGravity = parentBody.useGravity = false;
    parentBody.setVelocity({1, 0, 0});
    childBody.setVelocity({0, 0, 2});
    // Both bodies are stepped as separate objects first, the child having been made before the
    // parent, so the reparenting has to change an order already in use.
    steps(2);
    child.transform().setParent(&parent.transform());
    steps(10);
    EXPECT_NEAR(glm::length(child.transform().position() - childBody.position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(parent.transform().position() - parentBody.position()), 0.0f, 1e-5f);
}

struct LeaveCase {
    std::string name;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    // Takes the floor out when on is false and puts it back when on is true.
    std::function<void(rt::BoxCollider&, bool on)> setTakingPart;
};

class LeavingColliders : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingColliders, TakeNoPartAndComeBackWhenSwitchedOn) {
    rt::BoxCollider& floor = ground();
    auto& body = crate("Crate", {0, 1.2f, 0});
    steps(50);
    ASSERT_NEAR(body.transform().position().y, 1.0f, 0.01f);
    GetParam().setTakingPart(floor, false);
    steps(50);
    EXPECT_LT(body.transform().position().y, -1.0f);

    GetParam().setTakingPart(floor, true);
    // After a second of falling the crate is far below the floor, so it is lifted back above it.
    // Its speed must be cleared as well, since a teleport keeps the velocity.
    body.transform().setPosition({0, 1.5f, 0});
    body.setVelocity({0, 0, 0});
    steps(100);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingColliders,
    ::testing::Values(LeaveCase{"ComponentDisabled", [](rt::BoxCollider& c, bool on) { c.setEnabled(on); }},
                      LeaveCase{"ObjectDeactivated", [](rt::BoxCollider& c, bool on) { c.object().setActive(on); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace

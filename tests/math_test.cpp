// The math conventions the game's scenes and behaviours rely on: y up, z forward, Euler angles
// applied z, then x, then y; angle helpers; rounding; and the transform tree built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace {

using rt::Quat;
using rt::Vec3;

// A distance, not a limit per axis: near() compares it with the length of the difference vector.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Angle between two rotations in degrees (0 when they turn every vector alike).
float degreesBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The dot product is the cosine of half the angle, hence the doubling: a yaw of 90 against no
    // turn gives 0.7071, acos 45 degrees, result 90. Rounding can push the dot just above 1, where
    // acos returns NaN, so it is capped first.
    return 2.0f * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

// The same angle, read modulo 360.
::testing::AssertionResult sameAngle(float actual, float expected, float tolerance = 1e-3f) {
    // Going through deltaAngle lets 359.9999 match 0, which a plain subtraction would put a full
    // turn apart.
    if (std::fabs(rt::deltaAngle(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

// One row: the vector input, turned by the angles in euler, must land on expected.
struct EulerTurn {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(MathEuler, AnglesApplyAboutZThenXThenY) {
    // The single-axis rows fix the sign of each turn, the later ones the order. For {90, 90, 0},
    // yaw first would take forward to +x, where a pitch about x leaves it, so the wrong order ends
    // at +x instead of pointing down.
    const std::vector<EulerTurn> cases = {
        {{0, 90, 0}, rt::axis::forward, rt::axis::right},
        {{90, 0, 0}, rt::axis::forward, {0, -1, 0}},
        {{0, 0, 90}, rt::axis::right, rt::axis::up},
        {{0, -90, 0}, rt::axis::forward, {-1, 0, 0}},
        // x before y: pitched down first, the yaw leaves it pointing down.
        {{90, 90, 0}, rt::axis::forward, {0, -1, 0}},
        // z before y: rolled to -x first, then yawed to forward.
        {{0, 90, 90}, rt::axis::up, rt::axis::forward},
        // z before x: rolled to -x first, the pitch leaves it there.
        {{90, 0, 90}, rt::axis::up, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(near(rt::fromEuler(c.euler) * c.input, c.expected));
    }
}

// The inputs may lie outside the range that toEuler returns: for {12, 720, -370} the values read
// back are 12, 0 and 350.
TEST(MathEuler, ReadBackRoundTripsInZeroTo360) {
    // Pitch within (-90, 90): the same three angles come back, each wrapped into [0, 360).
    const std::vector<Vec3> exact = {
        {0, 0, 0},    {10, 20, 30},    {45, 0, 0},    {0, 90, 0},     {0, 0, 90},      {30, 200, 300},
        {350, 10, 5}, {-30, -45, -60}, {85, 270, 45}, {0, 359.5f, 0}, {-89, 180, 180}, {12, 720, -370},
    };
    for (const Vec3& e : exact) {
        SCOPED_TRACE(testing::Message() << "euler (" << e.x << ", " << e.y << ", " << e.z << ")");
        const Vec3 back = rt::toEuler(rt::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            // The range needs its own checks because sameAngle works modulo 360 and would accept
            // -30 where 330 is wanted.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_TRUE(sameAngle(back[i], e[i]));
        }
    }
}

// At a pitch of 90, yaw and roll turn about the same line, so many pairs describe one rotation.
// Past it there is a second form: {100, 0, 0} is the same turn as {80, 180, 180}.
TEST(MathEuler, ReadBackNearAndPastVerticalPitchGivesTheSameRotation) {
    // Past vertical or at it the three angles are not unique; the rotation they describe must be.
    const std::vector<Vec3> cases = {
        {90, 30, 0},   {90, 30, 40},    {-90, 10, 20},     {270, 10, 20},    {100, 0, 0},
        {120, 45, 10}, {89.5f, 30, 40}, {89.9f, 200, 100}, {-89.7f, 15, 75}, {88, 0, 60},
    };
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << "euler (" << e.x << ", " << e.y << ", " << e.z << ")");
        const Quat q = rt::fromEuler(e);
        const Vec3 back = rt::toEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Builds a rotation from the angles read back and compares it with the first one, so
        // whichever valid triple toEuler picks is accepted.
        EXPECT_LT(degreesBetween(rt::fromEuler(back), q), 0.01f);
    }
}

// From 350 to 10 the short way is +20, so a quarter of it gives 355. From 0 to 270 it is -90, so
// half gives 315. A t outside 0 to 1 is clamped: 2 ends at 10 and -1 stays at 350.
TEST(MathAngles, LerpAngleTakesTheShorterWay) {
    struct Case {
        float from, to, t, expected;
    };
    const std::vector<Case> cases = {
        {350, 10, 0.25f, 355}, {350, 10, 0.5f, 0},  {350, 10, 0.75f, 5},   {10, 350, 0.5f, 0}, {0, 270, 0.5f, 315},
        {90, 180, 0.5f, 135},  {350, 10, 2.0f, 10}, {350, 10, -1.0f, 350}, {-10, 10, 0.5f, 0}, {720, 30, 1.0f, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
        EXPECT_TRUE(sameAngle(rt::lerpAngle(c.from, c.to, c.t), c.expected));
    }
}

// Results lie above -180 and up to 180 inclusive. An exact half turn comes out positive whichever
// way it is written, so 0 to -180 gives 180, while 0 to 181 gives -179.
TEST(MathAngles, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float from, to, expected;
    };
    const std::vector<Case> cases = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {0, 181, -179}, {720, 5, 5}, {-90, 90, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Compared as plain numbers, since sameAngle would take -180 for 180 and hide a wrong
        // sign.
        EXPECT_NEAR(rt::deltaAngle(c.from, c.to), c.expected, 1e-4f);
    }
}

// 2.5 goes down to 2 and 3.5 up to 4. The value 0.49999997 catches rounding done by adding 0.5 and
// cutting off: in float that sum becomes 1.
TEST(MathRounding, RoundToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    const std::vector<Case> cases = {
        {0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {-2.5f, -2}, {3.5f, 4},        {-0.5f, 0},
        {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-3.7f, -4}, {0.49999997f, 0}, {7.0f, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::roundToInt(c.value), c.expected) << c.value;
}

// The directions are not all unit length and the hints not all at right angles to them, so
// lookRotation has to normalise and straighten them itself. The last row turns the object upside
// down.
TEST(MathLookRotation, ForwardFollowsTheDirectionAndUpLeansToTheHint) {
    struct Case {
        Vec3 forward, hint;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -3}, {0, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
        {{0, 0, 1}, {1, 1, 0}}, {{2, -1, 5}, {0, 0, 1}}, {{0, 0, 1}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z
                                        << ") hint (" << c.hint.x << ", " << c.hint.y << ", " << c.hint.z << ")");
        const Quat q = rt::lookRotation(c.forward, c.hint);
        const Vec3 f = glm::normalize(c.forward);
        // The up we expect: the hint with its part along forward taken away.
        const Vec3 up = glm::normalize(c.hint - glm::dot(c.hint, f) * f);
        // Forward alone would leave the roll about it open; checking up and right as well pins the
        // whole rotation.
        EXPECT_TRUE(near(q * rt::axis::forward, f));
        EXPECT_TRUE(near(q * rt::axis::up, up));
        // Left-handed: right is up x forward.
        EXPECT_TRUE(near(q * rt::axis::right, glm::cross(up, f)));
    }
    // With the hint left out, looking along +x must equal a plain yaw of 90, which keeps up at +y.
    EXPECT_LT(degreesBetween(rt::lookRotation({1, 0, 0}), rt::fromEuler({0, 90, 0})), 0.01f);
}

TEST(MathLookRotation, StraightUpOrDownStillLooksThatWay) {
    for (const Vec3& f : {Vec3(0, 1, 0), Vec3(0, -1, 0)}) {
        // Here forward is parallel to the default hint, so removing the forward part leaves no up
        // at all. Which way up then leans is left open; it only has to be at right angles to
        // forward.
        const Quat q = rt::lookRotation(f);
        // A zero vector normalised on the way would give NaN, and that fails this check.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * rt::axis::forward, f));
        EXPECT_NEAR(glm::dot(q * rt::axis::up, f), 0.0f, 1e-5f);
    }
}

class MathTransform : public TestWorld {
protected:
    // A null parent makes a root object. The reference points into the fixture's world, which owns
    // the object.
    rt::Transform& make(const std::string& name, rt::Transform* parent = nullptr) {
        return world->createObject(name, parent ? &parent->object() : nullptr).transform();
    }
};

// The child's offset is scaled, turned and then moved: (0, 0, 1) becomes (0, 0, 2), the yaw makes
// it (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
TEST_F(MathTransform, ChildWorldValuesComposeThroughTheParent) {
    rt::Transform& parent = make("parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalRotation(rt::fromEuler({0, 90, 0}));
    parent.setLocalScale({2, 2, 2});
    rt::Transform& child = make("child", &parent);
    child.setLocalPosition({0, 0, 1});
    child.setLocalRotation(rt::fromEuler({90, 0, 0}));
    child.setLocalScale({1, 3, 1});

    EXPECT_TRUE(near(child.position(), {3, 2, 3}));  // parent's forward is +x, scaled by 2
    EXPECT_TRUE(near(child.forward(), {0, -1, 0}));  // pitched down, then the yaw keeps it down
    EXPECT_TRUE(near(child.right(), {0, 0, -1}));
    EXPECT_TRUE(near(child.lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(near(parent.inverseTransformPoint(child.position()), {0, 0, 1}));

    child.setPosition({-4, 0, 0});
    EXPECT_TRUE(near(child.position(), {-4, 0, 0}));
    // The same steps undone in reverse: (-4, 0, 0) less (1, 2, 3) is (-5, -2, -3), turning back by
    // 90 gives (3, -2, -5), and halving gives this value.
    EXPECT_TRUE(near(child.localPosition(), {1.5f, -1, -2.5f}));
    child.setRotation(rt::identityRotation());
    EXPECT_TRUE(near(child.forward(), rt::axis::forward));
    // A world rotation of none under a parent yawed by 90 needs a local yaw of -90, read back as
    // 270.
    EXPECT_TRUE(near(child.localEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST_F(MathTransform, NonUniformScaleAboveATurnedParentScalesAlongTheGrandparentAxes) {
    // A ground plane stretched along x with a turned ramp on it: the ramp's child lies along the
    // stretched axis and must be stretched with it.
    rt::Transform& ground = make("ground");
    ground.setLocalScale({2, 1, 1});
    rt::Transform& ramp = make("ramp", &ground);
    ramp.setLocalPosition({1, 0, 0});
    ramp.setLocalRotation(rt::fromEuler({0, 90, 0}));
    rt::Transform& marker = make("marker", &ramp);
    marker.setLocalPosition({0, 0, 1});

    EXPECT_TRUE(near(ramp.position(), {2, 0, 0}));
    // In the ground's space the marker is at (1, 0, 0) + (1, 0, 0), and the stretch doubles that
    // to 4. Scaling the marker's offset along the ramp's own z, where the factor is 1, would give
    // 3.
    EXPECT_TRUE(near(marker.position(), {4, 0, 0}));
    EXPECT_TRUE(near(ramp.transformPoint({0, 0, 1}), marker.position()));
    EXPECT_TRUE(near(ramp.inverseTransformPoint({4, 0, 0}), {0, 0, 1}));
    // Setting a world position has to undo the turn and the stretch in the right order, or reading
    // it back gives another point.
    marker.setPosition({2, 0, 3});
    EXPECT_TRUE(near(marker.position(), {2, 0, 3}));
}

TEST_F(MathTransform, SetParentKeepsWorldValuesOrLocalOnes) {
    rt::Transform& parent = make("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(rt::fromEuler({0, 90, 0}));
    parent.setLocalScale({2, 2, 2});

    rt::Transform& kept = make("kept");
    kept.setLocalPosition({5, 1, 0});
    kept.setLocalRotation(rt::fromEuler({0, 30, 0}));
    // Without a second argument the world values are kept, so the local ones are recomputed: yaw
    // 30 under a parent at 90 becomes -60, read back as 300.
    kept.setParent(&parent);
    EXPECT_EQ(kept.parent(), &parent);
    EXPECT_TRUE(near(kept.position(), {5, 1, 0}));
    EXPECT_LT(degreesBetween(kept.rotation(), rt::fromEuler({0, 30, 0})), 0.01f);
    EXPECT_TRUE(near(kept.lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(near(kept.localEulerAngles(), {0, 300, 0}, 1e-3f));

    rt::Transform& local = make("local");
    local.setLocalPosition({0, 0, 1});
    // With false the local values stay and the object jumps: (0, 0, 1) is doubled and yawed to (2,
    // 0, 0), then moved by 10.
    local.setParent(&parent, false);
    EXPECT_TRUE(near(local.localPosition(), {0, 0, 1}));
    EXPECT_TRUE(near(local.position(), {12, 0, 0}));

    kept.setParent(nullptr);
    EXPECT_TRUE(near(kept.position(), {5, 1, 0}));
    EXPECT_EQ(parent.childCount(), 1u);
    // A parent cannot become its own descendant's child.
    parent.setParent(&local);
    // The object named local is already a child of parent, so the request is ignored. Accepting it
    // would close a loop that a walk up the parents could not leave.
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(MathTransform, RotateAroundMovesAndTurns) {
    rt::Transform& t = make("orbiter");
    t.setLocalPosition({3, 1, 0});
    // The offset from the pivot is (1, 1, 0). A yaw of 90 takes it to (0, 1, -1), so the height
    // stays, and adding the pivot gives (2, 1, -1).
    t.rotateAround({2, 0, 0}, rt::axis::up, 90);
    EXPECT_TRUE(near(t.position(), {2, 1, -1}));
    EXPECT_TRUE(near(t.forward(), rt::axis::right));
    t.rotateAround({2, 0, 0}, rt::axis::up, -90);
    EXPECT_TRUE(near(t.position(), {3, 1, 0}));
    EXPECT_TRUE(near(t.forward(), rt::axis::forward));
}

TEST_F(MathTransform, TranslateInSelfOrWorldSpace) {
    rt::Transform& parent = make("parent");
    parent.setLocalRotation(rt::fromEuler({0, 90, 0}));
    rt::Transform& t = make("mover", &parent);
    t.setLocalRotation(rt::fromEuler({0, 90, 0}));  // faces -z in the world

    // Self space is the default, so +2 along the object's own z moves it to -2 in the world.
    t.translate({0, 0, 2});
    EXPECT_TRUE(near(t.position(), {0, 0, -2}));
    t.translate({0, 0, 2}, rt::Space::World);
    EXPECT_TRUE(near(t.position(), {0, 0, 0}));
    t.translate({1, 0, 0}, rt::Space::World);
    EXPECT_TRUE(near(t.position(), {1, 0, 0}));
    // The world step along +x is stored in the parent's frame, where that direction is +z.
    EXPECT_TRUE(near(t.localPosition(), {0, 0, 1}));
}

TEST_F(MathTransform, LookAtPointsForwardAtTheTarget) {
    rt::Transform& t = make("looker");
    t.setLocalPosition({1, 0, 1});
    t.lookAt({1, 0, -4});
    EXPECT_TRUE(near(t.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(t.up(), rt::axis::up));
    // Straight up is parallel to the usual up vector, so a different hint is given to settle the
    // roll.
    t.lookAt({1, 5, 1}, rt::axis::forward);
    EXPECT_TRUE(near(t.forward(), rt::axis::up));
    EXPECT_TRUE(near(t.up(), rt::axis::forward));
    // Looking at its own position leaves the rotation alone.
    t.lookAt({1, 0, 1});
    EXPECT_TRUE(near(t.forward(), rt::axis::up));
}

}  // namespace

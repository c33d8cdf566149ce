// Joints: made when their component wakes, removed (freeing the body) when it is destroyed; the
// hinge's motor and limits in the hinge's angle convention; a configurable joint's position drive.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace {

using rt::Vec3;

float degreesAboutZ(const rt::Quat& q) { return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265f; }

struct HoldCase {
    std::string name;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
    std::function<rt::Joint&(rt::SceneObject&)> addJoint;
};

class HoldingJoints : public PhysicsTest, public ::testing::WithParamInterface<HoldCase> {};

// Each joint ties a body to the world at its centre, against gravity.
TEST_P(HoldingJoints, HoldTheBodyUntilDestroyed) {
    auto& body = crate("Held", {0, 10, 0});
    rt::Joint& joint = GetParam().addJoint(body.object());
    steps(50);
    EXPECT_NEAR(body.transform().position().y, 10.0f, 0.01f);

    world->destroy(joint);
    steps(25);
    EXPECT_LT(body.transform().position().y, 9.0f);
    EXPECT_LT(body.velocity().y, -4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, HoldingJoints,
    ::testing::Values(
        HoldCase{"Hinge", [](rt::SceneObject& o) -> rt::Joint& { return o.addComponent<rt::HingeJoint>(); }},
        HoldCase{"Fixed", [](rt::SceneObject& o) -> rt::Joint& { return o.addComponent<rt::FixedJoint>(); }},
        HoldCase{"ConfigurableLocked",
                 [](rt::SceneObject& o) -> rt::Joint& {
                     auto& j = o.addComponent<rt::ConfigurableJoint>();
                     j.xMotion = j.yMotion = j.zMotion = rt::JointMotion::Locked;
                     return j;
                 }}),
    [](const auto& info) { return info.param.name; });

struct MotorCase {
    std::string name;
    friend void PrintTo(const MotorCase& c, std::ostream* os) { *os << c.name; }
    float targetVelocity;  // degrees per second
    float limitReached;    // degrees
    float otherLimit;      // reached once the motor turns the other way
};

class HingeMotors : public PhysicsTest, public ::testing::WithParamInterface<MotorCase> {};

// A hinge about z through the centre, limits [-30, 45]: the motor turns the body at its target
// velocity, in the sense of a rotation about the axis, and the limit stops it; turned round at
// run time, it drives to the other limit.
TEST_P(HingeMotors, TurnAtTheTargetVelocityAndStopAtTheLimit) {
    auto& body = crate("Door", {0, 5, 0});
    body.useGravity = false;
    auto& hinge = body.object().addComponent<rt::HingeJoint>();
    hinge.axis = {0, 0, 1};
    hinge.useLimits = true;
    hinge.minAngle = -30;
    hinge.maxAngle = 45;
    hinge.useMotor = true;
    hinge.motorTargetVelocity = GetParam().targetVelocity;
    hinge.motorForce = 100;
    steps(10);  // 0.2 s
    EXPECT_NEAR(body.angularVelocity().z * 180.0f / 3.14159265f, GetParam().targetVelocity, 0.5f);
    EXPECT_NEAR(hinge.angle(), degreesAboutZ(body.transform().rotation()), 0.01f);
    steps(100);
    EXPECT_NEAR(hinge.angle(), GetParam().limitReached, 1.0f);
    EXPECT_NEAR(degreesAboutZ(body.transform().rotation()), GetParam().limitReached, 1.0f);

    hinge.motorTargetVelocity = -GetParam().targetVelocity;
    steps(100);
    EXPECT_NEAR(hinge.angle(), GetParam().otherLimit, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, HingeMotors,
                         ::testing::Values(MotorCase{"Forwards", 90, 45, -30}, MotorCase{"Backwards", -90, -30, 45}),
                         [](const auto& info) { return info.param.name; });

// Two bodies hinged together: the angle is the own body's turn relative to the connected one.
TEST_F(PhysicsTest, AHingeBetweenTwoBodiesMeasuresTheOwnBodysTurn) {
    auto& frame = crate("Frame", {0, 5, 0});
    frame.setKinematic(true);
    auto& wheel = ball("Wheel", {2, 5, 0});
    wheel.useGravity = false;
    auto& hinge = wheel.object().addComponent<rt::HingeJoint>();
    hinge.connectedBody = &frame;
    hinge.axis = {0, 0, 1};
    steps(1);
    wheel.setAngularVelocity({0, 0, 1});
    steps(25);  // 0.5 rad
    EXPECT_NEAR(hinge.angle(), 0.5f * 180.0f / 3.14159265f, 0.5f);
    EXPECT_NEAR(wheel.transform().position().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, AConfigurableJointPullsItsConnectedBodyToTheTarget) {
    ASSERT_TRUE(world->loadSceneNow("phys_joints"));
    rt::SceneObject* slider = world->find("Slider");
    auto* joint = world->find("Base")->getComponent<rt::ConfigurableJoint>();
    ASSERT_TRUE(slider && joint);
    ASSERT_EQ(joint->connectedBody.get(), slider->getComponent<rt::RigidBody>());
    steps(400);
    const Vec3 start{0, 5, 3};
    EXPECT_NEAR(glm::length(slider->transform().position() - (start + Vec3(0, 0, 2))), 0.0f, 0.01f);

    joint->targetPosition = {1, -1, 0};
    steps(400);
    EXPECT_NEAR(glm::length(slider->transform().position() - (start + Vec3(1, -1, 0))), 0.0f, 0.01f);
}

// A joint on an inactive object waits; activating the object makes it.
TEST_F(PhysicsTest, AJointIsMadeWhenItsObjectBecomesActive) {
    auto& body = crate("Held", {0, 10, 0});
    rt::SceneObject& holder = make("Holder", {0, 12, 0});
    holder.setActive(false);
    holder.addComponent<rt::RigidBody>().isKinematic = true;
    holder.addComponent<rt::FixedJoint>().connectedBody = &body;
    steps(10);
    ASSERT_LT(body.transform().position().y, 9.9f);
    body.setVelocity({0, 0, 0});
    holder.setActive(true);
    const float heldAt = body.transform().position().y;
    steps(50);
    EXPECT_NEAR(body.transform().position().y, heldAt, 0.01f);
}

}  // namespace

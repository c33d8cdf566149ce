// Ray casts (nearest hit by layer, triggers, compound children, the distance on a sloped box),
// the wheel collider's ground probe, and determinism across fresh worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/WheelCollider.h"

namespace {

using rt::Vec3;

// One ray and what it must find. After an expected miss the distance is not looked at. The
// direction need not have unit length, but it cannot be zero, since the expected point lies along
// its normalised form.
struct RayCase {
    std::string name;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    uint32_t mask;
    std::string tag;  // empty: no hit
    float distance;
};

constexpr uint32_t bit(int layer) { return 1u << layer; }
constexpr uint32_t kAll = ~0u;
// Layers of tests/assets/project.json, checked in SetUp.
constexpr int kTransparentFX = 1, kWater = 3, kUI = 4;

class RayCasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    // The base SetUp runs first because the lines after it already use world. The layer numbers
    // are asserted before anything is placed: with other numbers the masks below would select
    // other colliders.
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_EQ(world->project().layer("TransparentFX"), kTransparentFX);
        ASSERT_EQ(world->project().layer("Water"), kWater);
        ASSERT_EQ(world->project().layer("UI"), kUI);
        // A box sloped by 30 degrees about z with its top face through (0, 0.5 / cos 30, 0).
        rt::BoxCollider& slope = ground("Slope", {0, 0, 0}, {4, 1, 4});
        slope.transform().setLocalEulerAngles({0, 0, 30});
        slope.object().setTag("Ground");
        rt::BoxCollider& floor = ground("Floor", {0, -5, 0});
        floor.object().setTag("Finish");
        floor.object().setLayer(kWater);
        rt::BoxCollider& gate = trigger("Gate", {0, 5, 0});
        gate.object().setTag("Checkpoint");
        gate.object().setLayer(kTransparentFX);
        // A body of two stacked child boxes: the upper one on the UI layer.
        auto& rack = crate("Rack", {8, 0, 0});
        rack.setKinematic(true);
        // With the body's own box off, its two children are its only shapes, and a hit has to name
        // the child's object. Their tops are at y = 3.5 and y = 1.5.
        rack.object().getComponent<rt::BoxCollider>()->setEnabled(false);
        rt::SceneObject& upper = make("Upper", {0, 3, 0}, &rack.object());
        upper.addComponent<rt::BoxCollider>();
        upper.setTag("Body");
        upper.setLayer(kUI);
        rt::SceneObject& lower = make("Lower", {0, 1, 0}, &rack.object());
        lower.addComponent<rt::BoxCollider>();
        lower.setTag("Wheels");
    }
};

TEST_P(RayCasts, HitTheNearestColliderOfTheMaskAtItsDistance) {
    const RayCase& c = GetParam();
    rt::RaycastHit hit;
    const bool found = physics().raycast(c.origin, c.direction, c.maxDistance, hit, c.mask);
    ASSERT_EQ(found, !c.tag.empty());
    if (!found) return;
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->object().tag(), c.tag);
    EXPECT_NEAR(hit.distance, c.distance, 0.001f);
    // The distance counts metres along the normalised direction, so the ray {0, -2, 0} measures
    // the same as {0, -1, 0}.
    const Vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 0.001f);
}

const float kCos30 = std::cos(3.14159265f / 6.0f);

// The sloped top face lies at y = (0.5 + x sin 30) / cos 30. At x = 0.5 that is 0.866, so the ray
// from y = 10 runs 9.134 m; at x = -1.3 it is -0.173, which gives 10.173 m. The gate's top is
// expected at y = 6, 4 m down, so a ray of 3.9 m ends just short of it.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCasts,
    ::testing::Values(RayCase{"TriggerFirst", {0.5f, 10, 0}, {0, -1, 0}, 100, kAll, "Checkpoint", 4.0f},
                      RayCase{"SlopeNearTheTop",
                              {0.5f, 10, 0},
                              {0, -2, 0},
                              100,
                              ~bit(kTransparentFX),
                              "Ground",
                              10.0f - (0.5f + 0.5f * 0.5f) / kCos30},
                      RayCase{"SlopeLowSide",
                              {-1.3f, 10, 0},
                              {0, -1, 0},
                              100,
                              ~bit(kTransparentFX),
                              "Ground",
                              10.0f - (0.5f - 1.3f * 0.5f) / kCos30},
                      RayCase{"PastMaskedLayers", {0.5f, 10, 0}, {0, -1, 0}, INFINITY, bit(kWater), "Finish", 14.5f},
                      RayCase{"TooShort", {0.5f, 10, 0}, {0, -1, 0}, 3.9f, kAll, "", 0},
                      RayCase{"UpperChildOfABody", {8, 10, 0}, {0, -1, 0}, 100, kAll, "Body", 6.5f},
                      RayCase{"PastAMaskedChild", {8, 10, 0}, {0, -1, 0}, 100, ~bit(kUI), "Wheels", 8.5f},
                      RayCase{"Sideways", {-10, 5, 0}, {1, 0, 0}, 100, kAll, "Checkpoint", 9.0f}),
    [](const auto& info) { return info.param.name; });

// Along the whole top face, from 10 m above it: Bullet's default ray test is up to 9 mm off here.
TEST_F(RayCasts, HitTheSlopedFaceWithinAMillimetreAllAlongIt) {
    const float s = 0.5f;  // sin 30
    for (float along = -1.8f; along <= 1.8f; along += 0.05f) {
        // A point of the top face is along * (cos 30, sin 30) plus half the box's height along its
        // normal, 0.5 * (-sin 30, cos 30). For along = 0 that is (-0.25, 0.433).
        const float x = along * kCos30 - 0.5f * s;
        const float top = along * s + 0.5f * kCos30;
        rt::RaycastHit hit;
        // The origin rises with the face, so 10 m is due at each point. Layer 0 alone leaves out
        // the gate, which hangs over the middle of the slope.
        ASSERT_TRUE(physics().raycast({x, top + 10.0f, 0}, {0, -1, 0}, 100, hit, bit(0))) << along;
        EXPECT_NEAR(hit.distance, 10.0f, 0.001f) << "at " << along << " m along the face";
    }
}

TEST_F(RayCasts, TheNormalOfASlopedFaceIsItsUp) {
    rt::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0.5f, 10, 0}, {0, -1, 0}, 100, hit, bit(0)));
    EXPECT_NEAR(hit.normal.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, kCos30, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
}

// The probe ends at bodyHeight - 0.5 - 0.7 and the ground's top is at 0.5, so the wheel is
// grounded up to a body height of 1.7: 1.2 and 1.5 are within reach, while 1.9 ends 0.2 above the
// ground.
struct WheelCase {
    std::string name;
    friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }
    float bodyHeight;  // the wheel centre is 0.5 lower; it reaches 0.7 down
    bool grounded;
};

class WheelProbes : public PhysicsTest, public ::testing::WithParamInterface<WheelCase> {};

// The probe starts inside the body's own box and crosses a trigger before the ground: it must
// report the ground.
TEST_P(WheelProbes, ReportTheGroundWithinReachBelowTheWheel) {
    rt::BoxCollider& floor = ground();
    trigger("Gate", {0, 0.75f, 0}, {2, 0.3f, 2});
    auto& bike = crate("Bike", {0, GetParam().bodyHeight, 0});
    bike.setKinematic(true);
    // A height of 2 takes the box 1 m below the body's centre, so the wheel 0.5 below that centre
    // starts inside it. Being kinematic, the body keeps its height even at 1.2, where this box
    // sinks into the ground.
    bike.object().getComponent<rt::BoxCollider>()->setSize({1, 2, 1});
    auto& wheel = make("Wheel", {0, -0.5f, 0}, &bike.object()).addComponent<rt::WheelCollider>();
    wheel.radius = 0.4f;
    wheel.suspensionDistance = 0.3f;
    steps(1);
    rt::WheelHit hit;
    ASSERT_EQ(wheel.getGroundHit(hit), GetParam().grounded);
    EXPECT_EQ(wheel.isGrounded(), GetParam().grounded);
    if (!GetParam().grounded) return;
    EXPECT_EQ(hit.collider.get(), &floor);
    // The distance runs from the wheel's centre, not from the edge of its radius: (bodyHeight -
    // 0.5) - 0.5, which is 0.5 for a height of 1.5 and 0.2 for 1.2.
    EXPECT_NEAR(hit.distance, GetParam().bodyHeight - 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, WheelProbes,
                         ::testing::Values(WheelCase{"Touching", 1.5f, true}, WheelCase{"Compressed", 1.2f, true},
                                           WheelCase{"InTheAir", 1.9f, false}),
                         [](const auto& info) { return info.param.name; });

// Every body's pose after the same scene and the same pushes, as raw floats.
std::vector<float> runStack(std::unique_ptr<rt::World> world) {
    EXPECT_TRUE(world->loadSceneNow("phys_stack"));
    auto* pushed = world->find("Box 3")->getComponent<rt::RigidBody>();
    auto* spun = world->find("Ball 1")->getComponent<rt::RigidBody>();
    // The pushes depend on i alone and each frame is given the fixed step, so no real clock enters
    // a run.
    for (int i = 0; i < 300; ++i) {
        pushed->addForce({20.0f * std::sin(0.1f * i), 0, 15.0f * std::cos(0.07f * i)});
        spun->addTorque({0, 0, 3}, rt::ForceMode::Acceleration);
        world->frame(world->time().fixedDeltaTime);
    }
    std::vector<float> poses;
    // Each object adds seven floats in the order world->objects() gives, so a changed order would
    // show up as a difference too.
    for (const auto& o : world->objects()) {
        const Vec3 p = o->transform().position();
        const rt::Quat q = o->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(PhysicsTest, FreshWorldsSteppingTheSameSceneGiveBitIdenticalPoses) {
    // The fixture's own world goes first, and each world handed to runStack ends with that call,
    // so no two worlds are alive at once.
    world.reset();
    const std::vector<float> first = runStack(makeWorld());
    const std::vector<float> second = runStack(makeWorld());
    // The memcmp below reads first.size() floats from both vectors, so their sizes must agree
    // first.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The bodies moved, or the comparison would prove nothing.
    const std::vector<float> unmoved = runStack([] {
        auto w = makeWorld();
        w->time().timeScale = 0.0f;
        return w;
    }());
    EXPECT_NE(std::memcmp(first.data(), unmoved.data(), first.size() * sizeof(float)), 0);
}

}  // namespace

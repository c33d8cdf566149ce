// The small scripts around the cars: the tilt buttons, the dirt thrown on the ground and the pair
// of parts that keep facing each other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Registration.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VehicleController.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/CarController.h"
#include "vehicles/KinematicH.h"
#include "vehicles/RaycastTest.h"

namespace {

// A car's speed as the test sets it.
class CarTestSpeedometer : public rt::VehicleController {
public:
    float kmh = 0.0f;
    float speedKmh() const override { return kmh; }
    static void describe(rt::ClassBuilder<CarTestSpeedometer>&) {}
};
RT_REGISTER_COMPONENT(CarTestSpeedometer)

// Moves its object during the per-frame updates.
class CarTestMover : public rt::Component {
public:
    rt::Vec3 to{0, 0, 0};
    void update() override { transform().setPosition(to); }
    static void describe(rt::ClassBuilder<CarTestMover>&) {}
};
RT_REGISTER_COMPONENT(CarTestMover)

constexpr float kStep = 0.02f;

// --- The tilt buttons -------------------------------------------------------------------------

struct TiltCase {
    const char* what;
    std::vector<std::pair<bool, std::string>> presses;  // (down, button name) in order
    float yawDegrees;                                   // of the car; the torque follows its own x
    float expectedDirection;                            // of the impulse about the car's +x: 1, -1 or 0
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.what; }

// A ball of 1000 kg and radius 1 (inertia 400 kg m²) in free space, free to spin fast.
rt::RigidBody& makeBall(rt::SceneObject& car) {
    car.addComponent<rt::SphereCollider>().setRadius(1.0f);
    auto& body = car.addComponent<rt::RigidBody>();
    body.mass = 1000.0f;
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.maxAngularVelocity = 100.0f;
    return body;
}

class CarTilt : public TestWorld, public testing::WithParamInterface<TiltCase> {};

// On the ball, one step of the full impulse, 16000 × 0.02, turns it at 0.8 rad/s.
TEST_P(CarTilt, TheHeldButtonTiltsAboutTheCarsOwnPitchAxisOnTheNextStep) {
    const TiltCase& c = GetParam();
    rt::SceneObject& car = world->createObject("Car");
    car.transform().setRotation(rt::fromEuler({0, c.yawDegrees, 0}));
    auto& body = makeBall(car);
    auto& controller = car.addComponent<CarController>();
    frames(1, kStep);
    ASSERT_EQ(body.angularVelocity(), rt::Vec3(0, 0, 0));
    for (const auto& [down, name] : c.presses) {
        if (down) {
            controller.ButtonLeftRightDown(name);
        } else {
            controller.ButtonLeftRightUp(name);
        }
    }
    frames(1, kStep);
    const rt::Vec3 w = body.angularVelocity();
    const rt::Vec3 expected = car.transform().right() * (0.8f * c.expectedDirection);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(w[axis], expected[axis], 1e-4f) << c.what << ", axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CarTilt,
    testing::Values(TiltCase{"Right", {{true, "Right"}}, 0, 1}, TiltCase{"Left", {{true, "Left"}}, 0, -1},
                    TiltCase{"both held: Right only", {{true, "Left"}, {true, "Right"}}, 0, 1},
                    TiltCase{"Right let go with Left held", {{true, "Left"}, {true, "Right"}, {false, "Right"}}, 0, -1},
                    TiltCase{"pressed and let go", {{true, "Right"}, {false, "Right"}}, 0, 0},
                    TiltCase{"letting go of the other button", {{true, "Right"}, {false, "Left"}}, 0, 1},
                    TiltCase{"other names", {{true, "Up"}, {true, "right"}, {true, ""}}, 0, 0},
                    TiltCase{"a car facing +x pitches, not rolls", {{true, "Right"}}, 90, 1},
                    TiltCase{"a car facing +x, Left", {{true, "Left"}}, 90, -1}));

class CarTiltSteps : public TestWorld {};

TEST_F(CarTiltSteps, TheTiltSwitchesSidesStepByStepWhileHeld) {
    rt::SceneObject& car = world->createObject("Car");
    auto& body = makeBall(car);
    auto& controller = car.addComponent<CarController>();
    frames(1, kStep);
    controller.ButtonLeftRightDown("Left");
    controller.ButtonLeftRightDown("Right");
    frames(3, kStep);  // Right for three steps
    EXPECT_NEAR(body.angularVelocity().x, 2.4f, 1e-4f);
    controller.ButtonLeftRightUp("Right");
    frames(1, kStep);  // then Left at once
    EXPECT_NEAR(body.angularVelocity().x, 1.6f, 1e-4f);
}

// --- Dirt --------------------------------------------------------------------------------------

class CarDirt : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        load();
    }
    void load() {
        ASSERT_TRUE(world->loadSceneNow("car_dirt"));
        car = world->find("Car");
        ASSERT_TRUE(car);
        script = car->getComponent<RaycastTest>();
        speedometer = car->getComponent<CarTestSpeedometer>();
        dirt = script->dirt.get();
        wheel = script->WheelColliderFL.get();
        ASSERT_TRUE(dirt && wheel);
    }
    void placeCar(const rt::Vec3& position, float kmh) {
        car->transform().setPosition(position);
        speedometer->kmh = kmh;
        frames(2, kStep);  // a step to probe, a frame to react
    }

    rt::SceneObject* car = nullptr;
    RaycastTest* script = nullptr;
    CarTestSpeedometer* speedometer = nullptr;
    rt::ParticleSystem* dirt = nullptr;
    rt::WheelCollider* wheel = nullptr;
};

TEST_F(CarDirt, ThrowsDirtOnlyAboveFortyOnGround) {
    struct Case {
        float kmh;
        float z;  // 0: over "Track" (tagged Ground), 30: over "Grass" (untagged)
        bool onGround, plays;
    };
    const Case cases[] = {{39.9f, 0, true, false}, {40.0f, 0, true, false},    {40.01f, 0, true, true},
                          {120.0f, 0, true, true}, {120.0f, 30, false, false}, {40.01f, 30, false, false}};
    for (const Case& c : cases) {
        load();
        placeCar({0, 0, c.z}, c.kmh);
        EXPECT_EQ(script->onGround, c.onGround) << c.kmh << " km/h at z " << c.z;
        EXPECT_EQ(dirt->isPlaying(), c.plays) << c.kmh << " km/h at z " << c.z;
    }
}

TEST_F(CarDirt, KeepsThrowingInTheAirAndStaysWhereItStarted) {
    placeCar({0, 0, 0}, 60);
    ASSERT_TRUE(dirt->isPlaying());
    const rt::Vec3 started = wheel->transform().position();
    EXPECT_EQ(dirt->transform().position(), started);

    placeCar({2, 10, 0}, 60);  // airborne: the wheel touches nothing, its last contact counts
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_TRUE(script->onGround);
    EXPECT_TRUE(dirt->isPlaying());
    EXPECT_EQ(dirt->transform().position(), started);

    placeCar({2, 10, 0}, 40);
    EXPECT_FALSE(dirt->isPlaying());
    placeCar({2, 10, 0}, 41);  // started again: placed at the wheel anew
    EXPECT_TRUE(dirt->isPlaying());
    EXPECT_EQ(dirt->transform().position(), wheel->transform().position());

    placeCar({2, 0, 30}, 41);  // landed on untagged ground
    EXPECT_FALSE(script->onGround);
    EXPECT_FALSE(dirt->isPlaying());
}

// --- Parts that face each other ------------------------------------------------------------------

class CarParts : public TestWorld {};

TEST_F(CarParts, TheTwoPartsFaceEachOtherWhereTheFrameLeftThemKeepingTheirUp) {
    rt::SceneObject& cylinder = world->createObject("Stan 1");
    cylinder.transform().setRotation(rt::fromEuler({0, 0, 30}));  // leaning: its up is not world up
    rt::SceneObject& piston = world->createObject("Stan 2");
    piston.transform().setPosition({0, 0, 5});
    piston.addComponent<CarTestMover>().to = {3, 4, 0};
    auto& pair = world->createObject("Pair").addComponent<KinematicH>();
    pair.Stan_1 = &cylinder;
    pair.Stan_2 = &piston;
    const rt::Vec3 upBefore = cylinder.transform().up();
    frames(1);

    const rt::Vec3 along = glm::normalize(rt::Vec3(3, 4, 0));
    EXPECT_NEAR(glm::dot(cylinder.transform().forward(), along), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(piston.transform().forward(), -along), 1.0f, 1e-5f);
    // The new up lies in the plane of the aim and the old up, on the old up's side.
    const rt::Vec3 up = cylinder.transform().up();
    EXPECT_NEAR(glm::dot(up, glm::cross(along, upBefore)), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(up, upBefore), 0.0f);
}

TEST_F(CarParts, ThePairWaitsForBothParts) {
    rt::SceneObject& cylinder = world->createObject("Stan 1");
    auto& pair = world->createObject("Pair").addComponent<KinematicH>();
    pair.Stan_1 = &cylinder;
    rt::SceneObject& piston = world->createObject("Stan 2");
    piston.transform().setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(cylinder.transform().rotation(), rt::identityRotation());
    pair.Stan_2 = &piston;
    world->destroy(cylinder);
    frames(1);  // gone at the end of this frame
    piston.transform().setRotation(rt::identityRotation());
    frames(1);
    EXPECT_EQ(piston.transform().rotation(), rt::identityRotation());
}

}  // namespace

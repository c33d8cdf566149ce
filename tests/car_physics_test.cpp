// The car and the truck on the shipped templates, driven headless by the virtual axes: they stand
// on their wheels, accelerate, brake, steer, climb a ramp, roll over when thrown into a hard turn,
// and a disabled one drives nothing. The measured figures are recorded as test properties.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/assets/Template.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace {

struct CarCase {
    const char* templateName;
    float zeroTo50Seconds;      // at most
    float brakingFrom50Metres;  // at most
    float fullTurnKmh;          // thrown into a full turn at this speed, it stays on its wheels
};

void PrintTo(const CarCase& c, std::ostream* os) { *os << c.templateName; }

std::string caseName(const testing::TestParamInfo<CarCase>& info) {
    return std::string(info.param.templateName).substr(std::string("templates/").size());
}

// A flat track 400 m wide and 2 km long from z = -200, tagged "Ground"; one physics step a frame.
class CarTrack : public TestWorld {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
        // Tiles: Bullet's ray casts miss boxes a kilometre long now and then.
        for (int tile = 0; tile < 5; ++tile) {
            rt::SceneObject& ground = world->createObject("Track");
            ground.setTag("Ground");
            ground.transform().setPosition({0, -0.5f, 400.0f * static_cast<float>(tile)});
            ground.addComponent<rt::BoxCollider>().setSize({400, 1, 400});
        }
    }

    rt::CarPhysics& spawn(const rt::Vec3& position, const char* templateName) {
        const auto tmpl = world->assets().get<rt::Template>(templateName);
        EXPECT_TRUE(tmpl);
        rt::SceneObject* car = world->instantiate(*tmpl, position, rt::identityRotation());
        EXPECT_TRUE(car);
        auto* physics = car->getComponent<rt::CarPhysics>();
        EXPECT_TRUE(physics);
        run(1.0f);  // settle on the wheels
        return *physics;
    }

    void setInput(float vertical, float horizontal) {
        world->input().scripted().setAxis("Vertical", vertical);
        world->input().scripted().setAxis("Horizontal", horizontal);
    }
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Full throttle until the speed is reached; the time it took, or a negative value.
    float accelerateTo(const rt::CarPhysics& car, float kmh, float withinSeconds) {
        setInput(1, 0);
        for (float t = 0; t < withinSeconds; t += kStep) {
            run(kStep);
            if (car.speedKmh() >= kmh) return t + kStep;
        }
        return -1.0f;
    }

    static float uprightness(const rt::CarPhysics& car) { return car.transform().up().y; }
    static float heading(const rt::CarPhysics& car) {
        const rt::Vec3 f = car.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));  // + to the right of +z
    }
    // Runs on; how far the car turned meanwhile, degrees, + to the right.
    float turn(const rt::CarPhysics& car, float seconds) {
        float turned = 0.0f;
        for (float t = 0; t < seconds; t += kStep) {
            const float before = heading(car);
            run(kStep);
            turned += rt::deltaAngle(before, heading(car));
        }
        return turned;
    }
};

class CarDrive : public CarTrack, public testing::WithParamInterface<CarCase> {
protected:
    rt::CarPhysics& spawn(const rt::Vec3& position = {0, 0, 0}) {
        return CarTrack::spawn(position, GetParam().templateName);
    }
};

TEST_P(CarDrive, StandsStillOnItsWheelsWithTheBodyClearOfTheGround) {
    rt::CarPhysics& car = spawn();
    run(1.0f);
    for (const auto& wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded()) << wheel->object().name();
    EXPECT_LT(car.speedKmh(), 0.1f);
    EXPECT_GT(uprightness(car), 0.999f);
    // The body rests on the springs: its lowest point (the body box) is above the ground.
    EXPECT_GT(car.transform().position().y, -0.1f);
    EXPECT_LT(car.transform().position().y, 0.2f);
}

TEST_P(CarDrive, AcceleratesBrakesAndReportsItsSpeedInKmh) {
    rt::CarPhysics& car = spawn();
    const float zeroTo50 = accelerateTo(car, 50, 20);
    RecordProperty("zeroTo50Seconds", std::to_string(zeroTo50));
    ASSERT_GT(zeroTo50, 0.0f);
    EXPECT_LT(zeroTo50, GetParam().zeroTo50Seconds);
    EXPECT_NEAR(car.speedKmh(), glm::length(car.body()->velocity()) * 3.6f, 1e-3f);
    EXPECT_NEAR(car.forwardSpeedKmh(), car.speedKmh(), 0.5f);  // straight ahead along +z
    EXPECT_GT(car.body()->velocity().z, 0.0f);

    const rt::Vec3 brakeStart = car.transform().position();
    setInput(-1, 0);
    float stopped = -1.0f;
    for (float t = 0; t < 10 && stopped < 0; t += kStep) {
        run(kStep);
        if (car.forwardSpeedKmh() < 0.5f) stopped = t;
    }
    const float distance = glm::length(car.transform().position() - brakeStart);
    RecordProperty("brakingFrom50Metres", std::to_string(distance));
    ASSERT_GE(stopped, 0.0f) << "still at " << car.speedKmh() << " km/h";
    EXPECT_LT(distance, GetParam().brakingFrom50Metres);
    EXPECT_GT(uprightness(car), 0.98f);

    // Held on from a stand, the same input reverses, no faster than the reverse top speed.
    run(6.0f);
    EXPECT_LT(car.forwardSpeedKmh(), -5.0f);
    EXPECT_LE(car.speedKmh(), car.reverseTopSpeed + 2.0f);
}

// Over the seams of the track's tiles, which must neither kick nor catch it.
TEST_P(CarDrive, HoldsItsTopSpeed) {
    rt::CarPhysics& car = spawn();
    setInput(1, 0);
    run(40.0f);
    RecordProperty("topSpeedKmh", std::to_string(car.speedKmh()));
    EXPECT_GT(car.speedKmh(), car.topSpeed - 5.0f);
    EXPECT_LT(car.speedKmh(), car.topSpeed + 3.0f);
}

TEST_P(CarDrive, SteersBothWaysWithTheFrontWheelModels) {
    for (const float side : {1.0f, -1.0f}) {
        rt::CarPhysics& car = spawn({side * 100, 0, 0});
        ASSERT_GT(accelerateTo(car, 25, 10), 0.0f);
        setInput(0.3f, 0.5f * side);
        run(0.5f);
        // The front models' axles turn with the steering; the rear ones stay square to the body.
        const rt::Vec3 front = car.wheelModels[0]->transform().right();
        const rt::Vec3 rear = car.wheelModels[2]->transform().right();
        const rt::Vec3 body = car.transform().right();
        EXPECT_GT(side * glm::cross(body, front).y, 0.1f);
        EXPECT_NEAR(glm::dot(rear, body), 1.0f, 1e-3f);
        const float turned = turn(car, 3.5f);
        RecordProperty(side > 0 ? "turnedRightDegrees" : "turnedLeftDegrees", std::to_string(turned));
        EXPECT_GT(side * turned, 60.0f);
        EXPECT_GT(uprightness(car), 0.9f);
        world->destroy(car.object());
        setInput(0, 0);
        run(kStep);
    }
}

TEST_P(CarDrive, ClimbsAnEighteenDegreeRamp) {
    // A ramp rising towards +z to a platform 6 m up.
    const float slope = 18.0f;
    const float length = 6.0f / std::sin(glm::radians(slope));
    rt::SceneObject& ramp = world->createObject("Ramp");
    ramp.setTag("Ground");
    ramp.transform().setRotation(rt::fromEuler({-slope, 0, 0}));
    ramp.transform().setPosition(
        {0, 3.0f - 0.5f / std::cos(glm::radians(slope)), 20 + 0.5f * length * std::cos(glm::radians(slope))});
    ramp.addComponent<rt::BoxCollider>().setSize({8, 1, length});
    rt::SceneObject& top = world->createObject("Platform");
    top.setTag("Ground");
    const float topStart = 20 + length * std::cos(glm::radians(slope));
    top.transform().setPosition({0, 5.5f, topStart + 20});
    top.addComponent<rt::BoxCollider>().setSize({8, 1, 40});

    rt::CarPhysics& car = spawn({0, 0, 17});  // from a stand at the foot: no run-up to carry it
    setInput(1, 0);
    float reached = -1.0f;
    for (float t = 0; t < 20 && reached < 0; t += kStep) {
        run(kStep);
        if (car.transform().position().z > topStart + 3 && car.transform().position().y > 5.5f) reached = t;
    }
    RecordProperty("rampClimbSeconds", std::to_string(reached));
    EXPECT_GT(reached, 0.0f) << "stuck at z " << car.transform().position().z << ", y " << car.transform().position().y;
    EXPECT_GT(uprightness(car), 0.9f);
}

// Full steer at speed, all a thumb on an on-screen button can give, is held to the car's grip:
// the car turns, leans a little and stays on its wheels; a gentle turn turns it less.
TEST_P(CarDrive, StaysOnItsWheelsThroughAFullTurnAtSpeed) {
    float turned[2] = {0, 0};
    for (const float steer : {0.15f, 1.0f}) {
        rt::CarPhysics& car = spawn({steer * 150, 0, 0});
        ASSERT_GT(accelerateTo(car, GetParam().fullTurnKmh, 30), 0.0f);
        const rt::Vec3 heading = car.transform().forward();
        setInput(0.5f, steer);
        float lowest = 1.0f;
        for (float t = 0; t < 3; t += kStep) {
            run(kStep);
            lowest = std::min(lowest, uprightness(car));
        }
        EXPECT_GT(lowest, 0.9f) << "steer " << steer << " leant it to " << lowest;
        turned[steer < 1.0f ? 0 : 1] =
            glm::degrees(std::acos(std::clamp(glm::dot(heading, car.transform().forward()), -1.0f, 1.0f)));
        world->destroy(car.object());
        setInput(0, 0);
        run(kStep);
    }
    EXPECT_GT(turned[1], 30.0f) << "a full turn of 3 s barely turned it";
    EXPECT_GT(turned[1], turned[0]);
}

// The steer limit falls with the speed: 0.8 s of full steer at 80 km/h bends the path (by a
// quarter of a right angle at most), it does not swing the car round.
TEST_P(CarDrive, AShortFullSteerAtSpeedIsNoSharpTurn) {
    rt::CarPhysics& car = spawn();
    ASSERT_GT(accelerateTo(car, 80.0f, 30), 0.0f);
    const rt::Vec3 heading = car.transform().forward();
    setInput(1, 1);
    run(0.8f);
    setInput(1, 0);
    run(1.0f);
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(heading, car.transform().forward()), -1.0f, 1.0f)));
    EXPECT_GT(turned, 5.0f);
    EXPECT_LT(turned, 30.0f);
}

TEST_P(CarDrive, ADisabledCarHoldsStillUntilEnabledAgain) {
    rt::CarPhysics& car = spawn();
    car.setEnabled(false);
    const rt::Vec3 before = car.transform().position();
    setInput(1, 1);
    run(2.0f);
    EXPECT_LT(glm::length(car.transform().position() - before), 0.02f);
    EXPECT_TRUE(car.wheels[0]->isGrounded());
    car.setEnabled(true);
    run(2.0f);
    EXPECT_GT(car.speedKmh(), 10.0f);
}

TEST_P(CarDrive, DrivesAgainAfterItsObjectWasSwitchedOffAndOn) {
    rt::CarPhysics& car = spawn();
    car.object().setActive(false);
    run(0.2f);
    car.object().setActive(true);
    run(1.0f);
    EXPECT_GT(accelerateTo(car, 30, GetParam().zeroTo50Seconds), 0.0f);
    EXPECT_GT(uprightness(car), 0.98f);
}

INSTANTIATE_TEST_SUITE_P(Templates, CarDrive,
                         testing::Values(CarCase{"templates/Car", 4.0f, 12.0f, 100.0f},
                                         CarCase{"templates/Truck", 5.0f, 20.0f, 60.0f}),
                         caseName);

// The suspension rays cast after a step answer the next step's own casts only while the world
// is as it was: ground taken away or moved between two frames is missed at the very next step,
// where the car falls freely (a kept answer would hold it up on its springs).
TEST_F(CarTrack, GroundChangedBetweenFramesIsMissedAtTheNextStep) {
    struct Change {
        const char* what;
        void (*apply)(rt::SceneObject& tile);
    };
    const Change changes[] = {
        {"switched off", [](rt::SceneObject& tile) { tile.setActive(false); }},
        {"moved down",
         [](rt::SceneObject& tile) {
             tile.transform().translate({0, -2, 0});
         }},
    };
    for (const Change& change : changes) {
        rt::CarPhysics& car = spawn({0, 0, 0}, "templates/Car");
        ASSERT_TRUE(car.wheels[0]->isGrounded()) << change.what;
        for (const auto& object : world->objects()) {
            if (object->name() == "Track") change.apply(*object);
        }
        run(kStep);
        EXPECT_NEAR(car.body()->velocity().y, -9.81f * kStep, 0.01f) << change.what;
        for (const auto& wheel : car.wheels) EXPECT_FALSE(wheel->isGrounded()) << change.what;
        world->destroy(car.object());
        for (const auto& object : world->objects()) {
            if (object->name() == "Track") {
                object->setActive(true);
                object->transform().setPosition({0, -0.5f, object->transform().position().z});
            }
        }
        run(kStep);
    }
}

// A car destroyed mid-run takes its vehicle with it; the next car on the track still drives.
TEST_F(CarTrack, ADestroyedCarLeavesTheOtherDriving) {
    rt::CarPhysics& first = spawn({-5, 0, 0}, "templates/Car");
    rt::CarPhysics& second = spawn({5, 0, 0}, "templates/Truck");
    setInput(1, 0);
    run(0.5f);
    world->destroy(first.object());
    run(2.0f);
    EXPECT_GT(second.speedKmh(), 15.0f);
    EXPECT_GT(uprightness(second), 0.98f);
}

TEST_F(CarTrack, ACarWithoutABodyOnItsObjectSaysSo) {
    rt::SceneObject& car = world->createObject("Loose car");
    car.addComponent<rt::CarPhysics>();
    run(kStep);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "CarPhysics on 'Loose car' needs a RigidBody on the same object");
    EXPECT_EQ(car.getComponent<rt::CarPhysics>()->speedKmh(), 0.0f);
}

}  // namespace

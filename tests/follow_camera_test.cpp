// The chase camera, the field-of-view widener and the level-keeping marker.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "cameras/IncreaseFieldView.h"
#include "cameras/PositionScript.h"
#include "cameras/SmoothFollow.h"
#include "level/LevelFinishScrpt.h"
#include "platform/core/Registration.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/Camera.h"

namespace {

class CamTestCar : public rt::VehicleController {
public:
    float kmh = 0;
    float speedKmh() const override { return kmh; }
    static void describe(rt::ClassBuilder<CamTestCar>&) {}
};
RT_REGISTER_COMPONENT(CamTestCar)

class FollowCamera : public TestWorld {
protected:
    // The base set-up comes first because it provides the world used here. A failed load is fatal,
    // and GoogleTest then skips the test body, so no test runs with these pointers unset.
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("cam_follow"));
        camera = world->find("Main Camera");
        follow = camera->getComponent<SmoothFollow>();
        body = world->find("body");
    }
    // The camera's heading around the body and its horizontal distance from it.
    float headingAroundBody() const {
        // The vector runs from camera to body, so this is the heading the camera looks along: 0
        // when the body lies towards +z, 90 when it lies towards +x.
        const rt::Vec3 d = body->transform().position() - camera->transform().position();
        return rt::wrapDegrees(std::atan2(d.x, d.z) * 57.2957795f);
    }
    float horizontalDistance() const {
        rt::Vec3 d = body->transform().position() - camera->transform().position();
        d.y = 0;
        return glm::length(d);
    }

    rt::SceneObject* camera = nullptr;
    rt::SceneObject* body = nullptr;
    SmoothFollow* follow = nullptr;
};

TEST_F(FollowCamera, TakesTheBodyAfterAThirdOfASecondAndSettlesBehindIt) {
    frames(17);  // 0.283 s
    EXPECT_FALSE(follow->target);
    // Frame 17 is 0.283 s and frame 19 is 0.317 s, so the target has to be picked up between the
    // two.
    frames(2);
    ASSERT_EQ(follow->target.get(), body);
    const rt::Vec3 before = camera->transform().position();
    // Ten seconds let the damping die out, which is why the tolerances below can be tight.
    frames(600);
    EXPECT_NE(camera->transform().position(), before);
    EXPECT_NEAR(camera->transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(horizontalDistance(), 10.0f, 1e-3f);
    EXPECT_NEAR(headingAroundBody(), 28.0f, 0.05f);
    // It looks at the target.
    const rt::Vec3 toBody = glm::normalize(body->transform().position() - camera->transform().position());
    // The dot product of two unit vectors is 1 when they are parallel; this tolerance allows about
    // 0.8 degrees.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toBody), 1.0f, 1e-4f);
}

TEST_F(FollowCamera, SwingsToTheFinishAngleAtTheRotationDampingRateAndStays) {
    // The camera must first settle at 28 degrees, or the size of the first step could not be
    // predicted.
    frames(600);
    LevelFinishScrpt::ChangeAngle = true;
    frames(1);
    EXPECT_FALSE(LevelFinishScrpt::ChangeAngle);
    EXPECT_FLOAT_EQ(follow->thisangle, -100.0f);
    // From 28 to -100 is 128 degrees downwards against 232 upwards. One frame covers 128 x 3 / 60
    // = 6.4, so the heading should read about 21.6.
    const float firstStep = rt::deltaAngle(28.0f, headingAroundBody());
    // One frame covers rotationDamping x dt of the 128-degree swing, the shorter way (downwards).
    EXPECT_NEAR(firstStep, -128.0f * 3.0f / 60.0f, 0.05f);
    frames(600);
    // -100 degrees wraps to 260, and ten seconds at that heading show that the camera does not
    // swing back.
    EXPECT_NEAR(headingAroundBody(), 260.0f, 0.05f);
}

TEST_F(FollowCamera, DistanceAndHeightFollowTheCarSpeed) {
    auto& car = world->createObject("Car").addComponent<CamTestCar>();
    struct Case {
        float kmh, distance, height, wantDistance, wantHeight;
    };
    const float dt = kFrame;
    const Case cases[] = {
        {45, 25, 6, 25 + dt, 6 + dt},  // height at most 8: backs off
        {45, 25, 9, 25, 9},            // both beyond their limits: nothing
        {30, 15, 6, 15, 6},            // exactly 30: nothing
        {10, 15, 6, 15 - dt, 6 - dt},  // closes in
        {10, 13, 6, 13, 6},            // already at 13
    };
    frames(1);
    for (const Case& c : cases) {
        car.kmh = c.kmh;
        follow->distance = c.distance;
        follow->height = c.height;
        // Calling the method by its registered name runs the rule once per case. Distance and
        // height are set afresh before each call, so no case depends on the one before.
        rt::ClassRegistry::find("SmoothFollow")->method("FunctionIncreseHightDistance")->call(*follow, {});
        EXPECT_FLOAT_EQ(follow->distance, c.wantDistance) << c.kmh << " km/h";
        EXPECT_FLOAT_EQ(follow->height, c.wantHeight) << c.kmh << " km/h";
    }
}

TEST_F(FollowCamera, FieldOfViewFollowsTheHeightDifferenceOnceTheFixedClockPassesOneSecond) {
    auto* cam = camera->getComponent<rt::Camera>();
    frames(1);
    EXPECT_GT(cam->fieldOfView, 55.0f);  // the fixed clock is near 0: barely moved from 60
    // This makes 61 frames, about 1.017 s, just past the one-second mark.
    frames(60);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 55.0f);
}

TEST_F(FollowCamera, MarkerStaysLevelWithTheBody) {
    rt::SceneObject* marker = world->find("Level Marker");
    frames(1);  // finds "body" this frame, places from the next
    body->transform().setPosition({40, 3, 1});
    frames(1);
    // Just x comes from the body: y stays 5 and z stays 255 although the body is at 3 and 1.
    EXPECT_EQ(marker->transform().position(), rt::Vec3(40, 5, 255));
    EXPECT_FLOAT_EQ(marker->getComponent<PositionScript>()->NewPos, 40.0f);
}

}  // namespace

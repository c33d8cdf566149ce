// The garage's orbit camera: drag turns and tilts within limits, pinch and scroll change the
// distance, the camera sits on its orbit every frame; and its two companions.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "cameras/CameraMove.h"
#include "cameras/CameraTarget.h"
#include "cameras/DragCamera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// Shared by angles in degrees, distances and dot products.
constexpr float kTolerance = 1e-3f;

TEST(ClampAngle, WrapsOnceEachWayThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // -400 becomes -40 and is raised to 10; 420 becomes 60. The wide limits expose the wrap
    // itself: 800 becomes 440, not 80, because only one turn is taken off, and exactly -360 is
    // left as it is.
    for (const Case& c : {Case{-400, 10, 80, 10}, Case{420, 10, 80, 60}, Case{30, 10, 80, 30}, Case{-370, -90, 90, -10},
                          Case{-360, -400, 400, -360}, Case{800, 0, 1000, 440}, Case{-800, -1000, 1000, -440}}) {
        EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

class OrbitTest : public TestWorld {
protected:
    // No frame runs here, so a test can still change the orbit's fields before the scene's first
    // update.
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(world->loadSceneNow("garage_orbit"));
        camera = world->find("Camera-4-Orbit");
        orbit = camera->getComponent<CameraMove>();
    }
    rt::ScriptedInput& input() { return world->input().scripted(); }
    // One finger from `from` to `to` over two frames.
    void drag(rt::Vec2 from, rt::Vec2 to) {
        input().touch(0, rt::TouchPhase::Began, from);
        frames(1);
        input().touch(0, rt::TouchPhase::Moved, to);
        frames(1);
        // Lifted where it last moved to, so the release adds no movement of its own.
        input().touch(0, rt::TouchPhase::Ended, to);
        frames(2);
    }
    // Read from 0 to 360: a turn of -15 comes back as 345.
    rt::Vec3 angles() const { return camera->transform().eulerAngles(); }
    // Looks up Display on every call, so the result follows it when a test moves it.
    rt::Vec3 centre() const { return world->find("Display")->transform().position() + rt::Vec3(0, 0.5f, 0); }
    float distanceToCentre() const { return glm::distance(camera->transform().position(), centre()); }

    rt::SceneObject* camera = nullptr;
    CameraMove* orbit = nullptr;
};

TEST_F(OrbitTest, VerticalDragStopsAtTheTiltLimitsAndHorizontalTurnsFreely) {
    frames(20);  // past the start routine's 0.3 s: the turn is now newXValue
    EXPECT_NEAR(angles().y, 345.0f, kTolerance);
    drag({600, 300}, {600, 400});  // up 100 px: 150 degrees down, below the lower limit
    EXPECT_NEAR(angles().x, 10.0f, kTolerance);
    drag({600, 400}, {600, 300});
    // Down 100 px adds 150 degrees to the 10 already there; 160 is cut to the upper limit of 80.
    EXPECT_NEAR(angles().x, 80.0f, kTolerance);
    drag({600, 300}, {700, 300});  // 350 degrees on from -15, past xLimMax: not limited
    EXPECT_NEAR(angles().y, 335.0f, kTolerance);
}

TEST_F(OrbitTest, CameraJumpsOntoItsOrbitEveryFrame) {
    frames(20);
    const rt::Quat orientation = rt::fromEuler(rt::Vec3(10.0f, -15.0f, 0.0f));
    // Start 1.5 behind the origin, rotate by the tilt of 10 and turn of -15, then shift to the
    // centre.
    const rt::Vec3 expected = orientation * rt::Vec3(0, 0, -1.5f) + centre();
    const rt::Vec3 placed = camera->transform().position();
    EXPECT_NEAR(glm::distance(placed, expected), 0.0f, kTolerance);
    world->find("Display")->transform().setPosition({-4, 2, 1});
    frames(1);
    // One frame after the move the camera is already at full orbit distance from the new centre,
    // so it does not glide there.
    EXPECT_NEAR(distanceToCentre(), 1.5f, kTolerance);
}

TEST_F(OrbitTest, PinchGrowsTheDistanceUnclampedUntilTheNextFrame) {
    frames(20);
    input().touch(0, rt::TouchPhase::Began, {500, 300});
    input().touch(1, rt::TouchPhase::Began, {700, 300});
    frames(1);
    input().touch(0, rt::TouchPhase::Moved, {475, 300});
    input().touch(1, rt::TouchPhase::Moved, {725, 300});
    frames(1);
    // The fingers go from 200 to 250 px apart, and those 50 px add 0.5 to 1.5. The upper limit of
    // 1.5 takes hold only in the following frame.
    EXPECT_NEAR(orbit->distance, 2.0f, kTolerance);
    EXPECT_NEAR(distanceToCentre(), 2.0f, kTolerance);
    frames(1);
    EXPECT_NEAR(orbit->distance, 1.5f, kTolerance);
    // Fingers closing in shrink it, down to the nearest distance.
    input().touch(0, rt::TouchPhase::Moved, {590, 300});
    input().touch(1, rt::TouchPhase::Moved, {610, 300});
    // The gap shrinks from 250 to 20 px, far more than needed to pass the minimum. The second
    // frame is there for the clamp, which again comes one frame after the pinch.
    frames(2);
    EXPECT_NEAR(orbit->distance, 0.5f, kTolerance);
}

TEST_F(OrbitTest, ScrollZoomsWithinTheDistanceLimits) {
    frames(20);
    input().scroll(-0.5f);
    frames(1);
    // Negative scroll moves closer, here halving 1.5. Unlike a pinch, a scroll is clamped within
    // its own frame, as the next two steps show at 0.5 and 1.5.
    EXPECT_NEAR(orbit->distance, 0.75f, kTolerance);
    input().scroll(-0.5f);
    frames(1);
    EXPECT_NEAR(orbit->distance, 0.5f, kTolerance);
    input().scroll(10.0f);
    frames(1);
    EXPECT_NEAR(orbit->distance, 1.5f, kTolerance);
}

TEST_F(OrbitTest, WithoutCanDragTheCameraKeepsItsScenePlacement) {
    // Set before the first frame, so the orbit never gets to place the camera.
    orbit->canDrag = false;
    frames(20);
    drag({600, 300}, {700, 450});
    EXPECT_NEAR(glm::distance(camera->transform().position(), rt::Vec3(0, 1, -5)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::length(angles()), 0.0f, kTolerance);
}

TEST_F(OrbitTest, OutsideTheGarageItCirclesThePlayerFromThePointThreeSecondMark) {
    orbit->isGarage = false;
    rt::SceneObject& player = world->createObject("Bike");
    player.setTag("Player");
    player.transform().setPosition({20, 0, 0});
    // Still before the 0.3 s mark, so the camera circles Display even though the player already
    // exists. The 20 further frames pass the mark, and the centre becomes the point 0.5 above the
    // player.
    frames(5);
    EXPECT_NEAR(distanceToCentre(), 1.5f, kTolerance);
    frames(20);
    EXPECT_NEAR(glm::distance(camera->transform().position(), rt::Vec3(20, 0.5f, 0)), 1.5f, kTolerance);
}

TEST_F(OrbitTest, DragCameraLinksToTheNamedOrbitOrSwitchesItselfOff) {
    frames(1);
    auto* link = world->find("Drag")->getComponent<DragCamera>();
    EXPECT_EQ(link->cm.get(), orbit);
    EXPECT_TRUE(link->enabled());

    // Builds a second, fresh world within the same test. The fixture's `camera` and `orbit` still
    // belong to the first one and must not be used from here on.
    TearDown();
    TestWorld::SetUp();
    ASSERT_TRUE(world->loadSceneNow("garage_orbit"));
    // Renamed before the first frame, so the link's search by name finds nothing.
    world->find("Camera-4-Orbit")->setName("Orbit elsewhere");
    frames(1);
    link = world->find("Drag")->getComponent<DragCamera>();
    EXPECT_FALSE(link->cm);
    EXPECT_FALSE(link->enabled());
}

TEST_F(OrbitTest, CameraTargetFacesItsPointAfterEveryFrame) {
    frames(1);
    rt::SceneObject* watcher = world->find("Watcher");
    const rt::Vec3 towards = glm::normalize(rt::Vec3(2, 0, 3) - watcher->transform().position());
    // Both vectors have length 1, so their dot product is 1 only when they point the same way; the
    // tolerance allows about 2.5 degrees.
    EXPECT_NEAR(glm::dot(watcher->transform().forward(), towards), 1.0f, kTolerance);
    // This puts Display straight along -X from the watcher, which gives a simple expected
    // direction and shows that the target is followed when it moves.
    world->find("Display")->transform().setPosition({-6, 0, -10});
    frames(1);
    EXPECT_NEAR(glm::dot(watcher->transform().forward(), rt::Vec3(-1, 0, 0)), 1.0f, kTolerance);
}

}  // namespace

// The motorbike on the shipped template: start-up, input, flips, pitch, the crash reaction and
// the ride itself on a flat track.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/ScreenRect.h"
#include "vehicles/BikeSuspension.h"
#include "vehicles/Motorcycle_Controller.h"
#include "vehicles/RiderLean.h"

namespace {

// Names and tags of the colliders that enter its trigger.
class MotoZoneProbe : public rt::Component {
public:
    // One "name|tag" string per enter event, in order of arrival. A collider that enters twice is
    // listed twice, so the test searches the list and does not compare it as a whole.
    std::vector<std::string> entered;
    void onTriggerEnter(rt::Collider& other) override {
        entered.push_back(other.object().name() + "|" + other.object().tag());
    }
    static void describe(rt::ClassBuilder<MotoZoneProbe>&) {}
};
RT_REGISTER_COMPONENT(MotoZoneProbe)

class Motorbike : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
        rt::SceneObject& track = world->createObject("Track");
        track.setTag("Ground");
        track.transform().setPosition({150, -0.5f, 0});
        track.addComponent<rt::BoxCollider>().setSize({400, 1, 6});
        auto bikeTemplate = world->assets().get<rt::Template>("templates/Motorbike");
        ASSERT_TRUE(bikeTemplate);
        bike = world->instantiate(*bikeTemplate, {0, 0.02f, 0}, rt::identityRotation());
        ASSERT_TRUE(bike);
        controller = bike->getComponent<Motorcycle_Controller>();
        frames(30);  // settle on the track
    }

    // Tests set an axis once and then run many frames on it, so a value has to be set back to 0
    // when its part of the test is over.
    void setAxis(const char* name, float value) { world->input().scripted().setAxis(name, value); }
    // Signed: rolling backwards gives a negative value, which is why the braking loop takes the
    // absolute value.
    float speedX() const { return controller->body->velocity().x; }
    int motorcycleLayer() const { return world->project().layer("Motorcycle"); }
    int ragdollLayer() const { return world->project().layer("Ragdoll"); }

    // Replaces the bike with a new one at `position` (its start runs again).
    void respawn(const rt::Vec3& position) {
        // No frame runs after the new bike is created, so callers can still set its fields before
        // its first frame and must run frames themselves. Scripted input and the controller's
        // static fields are not reset here.
        world->destroy(*bike);
        frames(1);
        bike = world->instantiate(*world->assets().get<rt::Template>("templates/Motorbike"), position,
                                  rt::identityRotation());
        controller = bike->getComponent<Motorcycle_Controller>();
    }

    // Both pointers are borrowed from the world and are replaced together by respawn; a copy taken
    // before a respawn refers to the destroyed bike.
    rt::SceneObject* bike = nullptr;
    Motorcycle_Controller* controller = nullptr;
};

TEST_F(Motorbike, StartMakesItControllableAndKeepsBikeAndRiderApart) {
    EXPECT_TRUE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(Motorcycle_Controller::crash);
    // The crash test expects this first pair to collide again. The second pair is one layer with
    // itself, so the bike's own parts do not push against each other.
    EXPECT_TRUE(world->physics().getIgnoreLayerCollision(motorcycleLayer(), ragdollLayer()));
    EXPECT_TRUE(world->physics().getIgnoreLayerCollision(motorcycleLayer(), motorcycleLayer()));
    ASSERT_TRUE(controller->audioSource);
    // Compares addresses: the sound has to sit on the very object that carries the body, not
    // merely on some object of the bike.
    EXPECT_EQ(&controller->audioSource->object(), &controller->body->object());
    EXPECT_FLOAT_EQ(controller->rearWheel->maxAngularVelocity, controller->speed);
    EXPECT_TRUE(controller->onGround);
}

TEST_F(Motorbike, FullThrottleRidesUprightTowardsPlusXAndTheBrakeStopsIt) {
    setAxis("Vertical", 1);
    float worstTilt = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        worstTilt = std::max(worstTilt, std::fabs(rt::deltaAngle(0.0f, controller->body->transform().eulerAngles().z)));
    }
    EXPECT_GT(speedX(), 15.0f);
    EXPECT_LT(worstTilt, 30.0f);  // the launch from a stand lifts the front a little
    setAxis("Vertical", -1);
    float slowest = speedX();
    for (int i = 0; i < 1500 && slowest > 0.5f; ++i) {
        frames(1);
        slowest = std::min(slowest, std::fabs(speedX()));
    }
    EXPECT_LT(slowest, 0.5f);
}

TEST_F(Motorbike, LeaningBackOnTheGroundLiftsAWheelieThatComesDownWhenLetGo) {
    setAxis("Vertical", 1);
    frames(180);
    setAxis("Horizontal", -1);
    frames(60);
    setAxis("Horizontal", 0);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, controller->frontWheel->position().y - controller->rearWheel->position().y);
    }
    EXPECT_GT(highest, 0.15f);
    setAxis("Horizontal", 0);
    setAxis("Vertical", 0);
    // Down once the front wheel is back at the rear's height: what the coasting bike does after
    // that is another ride, which a change in the physics' last bits may turn otherwise.
    float lowest = 1e9f;
    for (int i = 0; i < 180 && lowest >= 0.05f; ++i) {
        frames(1);
        ASSERT_TRUE(controller->frontWheel) << "crashed after " << i << " frames";
        lowest = std::min(lowest, controller->frontWheel->position().y - controller->rearWheel->position().y);
    }
    EXPECT_LT(lowest, 0.05f);
}

TEST_F(Motorbike, LeaningInTheAirTurnsTheBodyAndAFullTurnBackScoresAFlip) {
    respawn({0, 40, 0});
    // The score is static and outlives the bike, so the respawn does not clear it.
    Motorcycle_Controller::score = 0;
    frames(2);
    EXPECT_TRUE(controller->inAir);
    setAxis("Horizontal", 1);  // lean forward: nose down
    frames(10);
    // Nose down is a negative z angle. The two bounds together demand a visible turn in the right
    // direction, yet less than a quarter turn.
    EXPECT_GT(rt::deltaAngle(0.0f, controller->body->transform().eulerAngles().z), -90.0f);
    EXPECT_LT(rt::deltaAngle(0.0f, controller->body->transform().eulerAngles().z), -1.0f);
    setAxis("Horizontal", -1);  // lean back until the flip is scored
    // Stops at the first score, so a second flip in the same fall cannot raise the total above
    // 100.
    for (int i = 0; i < 120 && Motorcycle_Controller::score == 0; ++i) frames(1);
    EXPECT_EQ(Motorcycle_Controller::score, 100);
    EXPECT_TRUE(controller->inAir);
}

TEST_F(Motorbike, ThrottleAndBrakeTogetherApplyTheNetTorqueInOneStep) {
    // Used as the frame length below, so that one frame advances physics by one fixed step and a
    // spin change belongs to a single application of torque.
    const float step = world->time().fixedDeltaTime;
    // A fresh bike in the air for each case: nothing but the torques turns its rear wheel, and
    // one step stays well below the wheel's top spin.
    auto spinChange = [&](float vertical, bool brakeButton) {
        respawn({0, 40, 0});
        frames(1, step);
        setAxis("Vertical", vertical);
        // The button is set in both cases, also to false, because scripted input carries over from
        // one respawn to the next.
        world->input().scripted().key(rt::KeyCode::Joystick1Button1, brakeButton);
        frames(1, step);  // the input is read in this frame's update, the torque acts in the next step
        const float before = controller->rearWheel->angularVelocity().z;
        frames(1, step);
        return controller->rearWheel->angularVelocity().z - before;
    };
    const float throttle = spinChange(1, false);
    const float both = spinChange(1, true);
    // Driving forwards spins the wheel negatively about z. The check is fatal because the next
    // line divides by this value, which must not be zero.
    ASSERT_LT(throttle, 0.0f);
    // A ratio cancels the wheel's inertia and the step length: 60 against 10 leaves 50 / 60 =
    // 0.833 of the throttle's spin change.
    EXPECT_NEAR(both / throttle, (60.0f - 10.0f) / 60.0f, 0.02f);
}

TEST_F(Motorbike, TouchingTheOnScreenThrottleDrivesIt) {
    rt::SceneObject& buttons = world->createObject("mobile buttons");
    const char* names[] = {"throttle", "brake", "left", "right"};
    for (int i = 0; i < 4; ++i) {
        // The four squares are 150 wide and 200 apart: throttle covers x 100 to 250, brake 300 to
        // 450, left 500 to 650 and right 700 to 850, all at y 100 to 250. The touches at x 150 and
        // 560 therefore hit throttle and left.
        auto& rect = world->createObject(names[i], &buttons).addComponent<rt::ScreenRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.offsetMin = {100.0f + 200.0f * i, 100};
        rect.offsetMax = {250.0f + 200.0f * i, 250};
    }
    // The bike is replaced only now so that its start runs with the buttons already in the world;
    // forMobile is set before the first frame of the new bike.
    respawn({0, 0.02f, 0});
    controller->forMobile = true;
    frames(30);
    world->input().scripted().touch(0, rt::TouchPhase::Began, {150, 150});
    frames(1);
    EXPECT_TRUE(controller->accelerate);
    EXPECT_FALSE(controller->brake);
    // A second finger id, so the first touch stays down and both buttons are held at once.
    world->input().scripted().touch(1, rt::TouchPhase::Began, {560, 150});  // "left" as well
    frames(60);
    EXPECT_TRUE(controller->accelerate && controller->left && controller->leftORright);
    EXPECT_GT(speedX(), 0.5f);
    world->input().scripted().touch(0, rt::TouchPhase::Ended, {150, 150});
    world->input().scripted().touch(1, rt::TouchPhase::Ended, {560, 150});
    frames(1);
    EXPECT_FALSE(controller->accelerate || controller->left);
}

TEST_F(Motorbike, ZonesOnTheTrackSeeThePlayerTheFrontWheelTheRiderAndTheCoinCollector) {
    rt::SceneObject& zone = world->createObject("Zone");
    zone.setTag("Checkpoint");  // an untagged zone would crash the bike through its rider zone
    zone.transform().setPosition({8, 1, 0});
    auto& trigger = zone.addComponent<rt::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({1, 4, 4});
    auto& probe = zone.addComponent<MotoZoneProbe>();
    setAxis("Vertical", 1);
    frames(240);
    ASSERT_GT(controller->body->position().x, 12.0f);
    auto seen = [&](const std::string& entry) {
        return std::find(probe.entered.begin(), probe.entered.end(), entry) != probe.entered.end();
    };
    EXPECT_TRUE(seen("Player Collider|Player"));
    EXPECT_TRUE(seen("front wheel|Wheels"));
    EXPECT_TRUE(seen("Coin Collector|CoinCollecter"));
    EXPECT_TRUE(seen("Rider Zone|Untagged"));
}

TEST_F(Motorbike, FlipsScoreOnlyThroughTheWindow) {
    // Kinematic, so neither gravity nor contacts alter the angles set below.
    controller->body->setKinematic(true);  // the test turns the body by hand
    struct Case {
        std::vector<float> angles;
        int bonus;
    };
    // Each angle is shown to the controller for one frame, in order. 215 lies in the window, while
    // 200 and 225 miss it on either side; the last case therefore earns nothing although it passes
    // 320 and then drops below 30.
    const Case cases[] = {
        {{180, 215, 330}, 100},      // through the window, then past 320
        {{180, 215, 250, 10}, 150},  // through the window, then below 30
        {{180, 225, 330}, 0},        // jumped past the window
        {{100, 200, 330, 10}, 0},
    };
    for (const Case& c : cases) {
        // Both fields are static, so without the reset one case would start with what the previous
        // one left behind.
        Motorcycle_Controller::score = 0;
        Motorcycle_Controller::flip = false;
        for (float z : c.angles) {
            controller->body->transform().setEulerAngles({0, 0, z});
            frames(1);
        }
        EXPECT_EQ(Motorcycle_Controller::score, c.bonus) << c.angles.size() << " angles ending " << c.angles.back();
    }
}

TEST_F(Motorbike, EnginePitchRisesWithThrottleAndFallsToItsFloor) {
    setAxis("Vertical", 1);
    frames(60);
    EXPECT_GT(controller->pitch, 0.5f);
    EXPECT_LE(controller->pitch, 1.8f);
    EXPECT_FLOAT_EQ(controller->audioSource->pitch, controller->pitch);
    setAxis("Vertical", 0);
    const float before = controller->pitch;
    frames(1);
    // With the throttle released the pitch falls by 4 per second and stops at 0.5. From the top
    // value of 1.8 that takes 1.3 / 4 = 0.325 s, well within the frames run next.
    EXPECT_NEAR(controller->pitch, std::max(0.5f, before - 4.0f * kFrame), 1e-5f);
    frames(120);
    EXPECT_FLOAT_EQ(controller->pitch, 0.5f);
}

// The rider's upper body is drawn leaning the way the lean input slides the hips.
TEST_F(Motorbike, TheRiderIsDrawnLeaningWithTheLean) {
    rt::SceneObject* upperBody = named("Upper Body");
    ASSERT_TRUE(upperBody && upperBody->getComponent<RiderLean>());
    auto lean = [&] { return rt::deltaAngle(0.0f, rt::toEuler(upperBody->transform().localRotation()).z); };
    EXPECT_NEAR(lean(), 0.0f, 1.0f);
    for (const auto& [axis, sign] : {std::pair{-1.0f, 1.0f}, std::pair{1.0f, -1.0f}}) {
        setAxis("Horizontal", axis);
        frames(90);
        EXPECT_GT(lean() * sign, 15.0f) << "lean " << axis;
        EXPECT_NEAR(RiderLean::leanShare(*controller), sign, 0.1f);
    }
}

// Dropped from a metre and a half, each end hangs out in the air, compresses on the landing
// and comes back to its ride height; the fork's sliders and the wheels' looks move with it
// while the wheels' bodies stay where the physics put them.
TEST_F(Motorbike, TheSuspensionIsDrawnCompressingOnALandingAndReturning) {
    respawn({0, 1.5f, 0});
    auto* suspension = bike->getComponent<BikeSuspension>();
    ASSERT_TRUE(suspension);
    frames(20);  // falling
    EXPECT_LT(suspension->frontCompression(), -0.005f);
    EXPECT_LT(suspension->rearCompression(), -0.005f);
    // The rear wheel's look rises as far as the rear end compresses, the swingarm turned up with it.
    auto rearRise = [&] {
        const rt::Vec3 drawn = named("Rear Wheel Look")->transform().position();
        return glm::dot(drawn - controller->rearWheel->transform().position(), controller->rearFork->transform().up());
    };
    float front = 0, rear = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        front = std::max(front, suspension->frontCompression());
        rear = std::max(rear, suspension->rearCompression());
        EXPECT_NEAR(rearRise(), suspension->rearCompression(), 0.01f);
    }
    EXPECT_GT(front, 0.02f);
    EXPECT_GT(rear, 0.02f);
    EXPECT_LE(front, suspension->travel);
    const rt::Transform& sliders = named("Fork Sliders")->transform();
    EXPECT_NEAR(sliders.localPosition().y, 0.93f * suspension->frontCompression(), 1e-4f);  // up the legs
    EXPECT_NEAR(glm::distance(named("Front Wheel Look")->transform().position(),
                              controller->frontWheel->transform().position()),
                std::abs(suspension->frontCompression()), 1e-4f);
    frames(90);  // back on the track: what is left is the rocking of a bike at rest
    float settled = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        settled =
            std::max({settled, std::abs(suspension->frontCompression()), std::abs(suspension->rearCompression())});
    }
    EXPECT_LT(settled, 0.4f * std::min(front, rear));
}

// The tilt steers a bike started on a device with an accelerometer; elsewhere the keys do.
TEST_F(Motorbike, TiltSteeringIsChosenAtStartByWhatTheDeviceHas) {
    auto& input = world->input().scripted();
    input.setOrientation(rt::ScreenOrientation::LandscapeLeft);
    input.setAcceleration({0.3f, 0, -1});
    for (const bool present : {true, false}) {
        input.setAccelerometer(present);
        frames(1);
        respawn({0, 0.02f, 0});
        frames(1);
        EXPECT_EQ(controller->usingAccelerometer, present);
        EXPECT_EQ(controller->left, present) << "a tilt of 0.3 leans back only with an accelerometer";
    }
}

TEST_F(Motorbike, TiltSteersOnlyInLandscapeAndBeyondTheDeadZone) {
    controller->forMobile = true;
    controller->usingAccelerometer = true;
    auto& input = world->input().scripted();
    struct Case {
        rt::ScreenOrientation orientation;
        float x;
        bool left, right;
    };
    // 0.2 and -0.2 steer to opposite sides, 0.07 is inside the dead zone, and in portrait even 0.5
    // does nothing.
    const Case cases[] = {
        {rt::ScreenOrientation::LandscapeLeft, 0.2f, true, false},
        {rt::ScreenOrientation::LandscapeRight, -0.2f, false, true},
        {rt::ScreenOrientation::LandscapeLeft, 0.07f, false, false},
        {rt::ScreenOrientation::Portrait, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        input.setOrientation(c.orientation);
        input.setAcceleration({c.x, 0, -1});
        frames(1);
        EXPECT_EQ(controller->left, c.left) << c.x;
        EXPECT_EQ(controller->right, c.right) << c.x;
        EXPECT_EQ(controller->leftORright, c.left || c.right);
    }
}

TEST_F(Motorbike, ACrashDropsTheRiderAndEndsControlOnce) {
    // Only the static flag is set, without a collision; the controller has to notice it in its
    // next frame and do everything checked below.
    Motorcycle_Controller::crash = true;
    frames(1);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(controller->leftHand);
    EXPECT_FALSE(controller->rightHand);
    EXPECT_FALSE(controller->leftFoot);
    EXPECT_FALSE(controller->rightFoot);
    EXPECT_FALSE(controller->hips);
    EXPECT_FALSE(world->physics().getIgnoreLayerCollision(motorcycleLayer(), ragdollLayer()));
    // The list holds addresses of the controller's references, hence the double dereference. Zero
    // constraints means no axis of any of the five bodies stays frozen.
    for (const auto* part : {&controller->body, &controller->frontFork, &controller->frontWheel, &controller->rearFork,
                             &controller->rearWheel}) {
        EXPECT_EQ((*part)->constraints, 0);
    }
    // Throttle no longer spins the rear wheel of the standing bike, and the pitch falls by 2 x dt a frame.
    controller->pitch = 1.5f;
    setAxis("Vertical", 1);
    frames(1);
    EXPECT_NEAR(controller->pitch, 1.5f - 2.0f * kFrame, 1e-5f);
    frames(30);
    EXPECT_LT(std::fabs(controller->rearWheel->angularVelocity().z), 2.0f);
}

}  // namespace

namespace {

// Adds nothing to TestWorld: the practice scene brings its own track and bike, which Motorbike's
// set-up would duplicate.
class PracticeTrack : public TestWorld {};

TEST_F(PracticeTrack, ARampJumpWithLeanBackCompletesABackflipAndLands) {
    // The lean begins at the lip or a little before it, as a player times it: where the ride up
    // the ramp leaves the bike (its height and turn at the lip) moves with the physics' last bits.
    std::string tries;
    for (const float leanFrom : {104.0f, 103.0f, 102.0f, 101.0f}) {
        ASSERT_TRUE(world->loadSceneNow("practice_ramp"));
        auto* controller = world->findObjectOfType<Motorcycle_Controller>();
        ASSERT_TRUE(controller);
        Motorcycle_Controller::score = 0;
        auto& input = world->input().scripted();
        input.setAxis("Horizontal", 0);
        frames(60);
        input.setAxis("Vertical", 1);
        for (int i = 0; i < 600 && controller->body->position().x < leanFrom; ++i) frames(1);  // up the ramp
        input.setAxis("Horizontal", -1);  // held past upside down until the turn is nearly round, then let go to land
        auto pitch = [&] { return rt::deltaAngle(0.0f, controller->body->transform().eulerAngles().z); };
        bool upsideDown = false;
        for (int i = 0; i < 150 && controller->rearWheel && !(upsideDown && pitch() < 0.0f && pitch() > -50.0f); ++i) {
            frames(1);
            upsideDown = upsideDown || std::fabs(pitch()) > 150.0f;
        }
        input.setAxis("Horizontal", 0);
        for (int i = 0; i < 150 && controller->rearWheel; ++i) frames(1);
        const bool landed = controller->rearWheel && std::fabs(pitch()) < 30.0f &&
                            std::fabs(controller->rearWheel->position().y - 0.35f) < 0.1f;  // back on its wheels
        if (Motorcycle_Controller::score == 100 && landed) {
            EXPECT_GT(controller->body->position().x, 110.0f);
            return;
        }
        tries += " from x " + std::to_string(leanFrom) + ": score " + std::to_string(Motorcycle_Controller::score) +
                 (landed ? ", landed;" : ", not landed;");
    }
    ADD_FAILURE() << "no backflip landed:" << tries;
}

}  // namespace

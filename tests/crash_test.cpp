// Crash and level failure: the motorbike's body zone (crash, wheels, sounds, fire, the fail panel
// and its checkpoint button), the health-bar variant with its countdown check, and the fail
// panel's watch on its own scale. Contacts are real: a collider is put where the body zone is
// and the next physics step reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "audio/SetOffAllAudio.h"
#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "level/TimerScript.h"
#include "persistence/SavedKeys.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CanvesHandling.h"
#include "services/um_AdsController.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

constexpr float kStep = 0.02f;   // one physics step per frame where a test counts contacts
constexpr double kSlack = 0.05;  // a delay is checked this much before and after it is due

// Scenes with a body zone, driven by time and by colliders dropped onto the zone.
class CrashScene : public TestWorld {
protected:
    // Starts over on a new world with `scene`, cross-scene state back at its start values.
    void open(const std::string& scene) {
        world.reset();
        rt::StaticFields::resetAll();
        world = makeWorld();
        ASSERT_TRUE(world->loadSceneNow(scene));
    }

    // Any object of the world by name, active or not.
    rt::SceneObject& obj(const std::string& name) const {
        for (const auto& o : world->objects()) {
            if (o->name() == name) return *o;
        }
        throw std::runtime_error("no object \"" + name + "\"");
    }
    bool isOn(const std::string& name) const { return obj(name).activeSelf(); }

    // A static box tagged `tag` over the zone, left there for two physics steps and removed.
    void touch(const std::string& zoneName, const std::string& tag, const std::string& name = "Rock") {
        const float oneStep = kStep / world->time().timeScale;  // real seconds
        rt::SceneObject& rock = world->createObject(name);
        rock.setTag(tag);
        rock.transform().setPosition(obj(zoneName).transform().position());
        rock.addComponent<rt::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        frames(2, oneStep);
        world->destroy(rock);
        frames(1, oneStep);
    }

    // Runs frames until the game clock reaches `gameTime`.
    void runUntil(double gameTime) {
        while (world->time().time < gameTime) frames(1);
    }
    double now() const { return world->time().time; }

    size_t sphereCollidersOn(const std::string& name) const {
        return obj(name).getComponents<rt::SphereCollider>().size();
    }
};

// ---------------------------------------------------------------------------------------------
// The motorbike's body zone

class BikeCrash : public CrashScene {
protected:
    void SetUp() override {
        CrashScene::SetUp();
        openBike();
    }
    void openBike() { open("crash_bike"); }
    void settle() { frames(3, kStep); }
    void bodyTouches(const std::string& tag) { touch("Rider Zone", tag); }
    BodyTrigger& zone() const { return *obj("Rider Zone").getComponent<BodyTrigger>(); }
    float failPanelScale() const { return obj("LevelFail").transform().localScale().x; }
    size_t crashSoundsPlayed() const {
        const auto& events = world->audio().events();
        return std::count_if(events.begin(), events.end(), [](const rt::AudioEvent& e) {
            return e.kind == rt::AudioEvent::Kind::Play && e.object == "Rider Zone";
        });
    }
};

TEST_F(BikeCrash, StartFindsTheSceneHidesTheTextsAndAddsThreeQuietCrashSounds) {
    BodyTrigger::finish = true;
    settle();
    const BodyTrigger& z = zone();
    EXPECT_FALSE(BodyTrigger::finish);
    EXPECT_FALSE(isOn("Fire"));  // switched off on wake
    ASSERT_EQ(z.WheelsRbActive.size(), 2u);
    EXPECT_EQ(z.WheelsRbActive[0].get(), &obj("rear wheel"));
    EXPECT_EQ(z.TouchControlsOff.get(), &obj("TouchControlsCanvas"));
    EXPECT_EQ(z.GetIt.get(), &obj("Rinkord Ragdoll"));
    EXPECT_EQ(z.GamePlay.get(), &obj("GamePlayPanel"));
    EXPECT_EQ(z.GameFail.get(), &obj("LevelFail"));
    EXPECT_EQ(z.ButonForCKPT.get(), &obj("CheckPointBtn"));

    for (auto [text, color] :
         {std::pair{z.winText, rt::Color{0, 1, 0, 1}}, std::pair{z.crashText, rt::Color{1, 0, 0, 0.5f}}}) {
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->enabled()) << text->object().name();
        EXPECT_EQ(text->color, color) << text->object().name();
    }
    const auto sources = obj("Rider Zone").getComponents<rt::AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(z.bonesCrackSC.get(), sources[0]);
    EXPECT_EQ(z.hitSC.get(), sources[1]);
    EXPECT_EQ(z.oohCrowdSC.get(), sources[2]);
    for (const rt::AudioSource* s : sources) {
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_TRUE(s->linearRolloff);
        ASSERT_TRUE(s->clip);
        EXPECT_EQ(s->clip->path(), "sounds/audio_beep");
    }
    // The zone lies inside the torso's own collider and must not crash on it.
    frames(30, kStep);
    EXPECT_FALSE(Motorcycle_Controller::crash);
    EXPECT_EQ(crashSoundsPlayed(), 0u);
}

TEST_F(BikeCrash, OnlyCheckpointsAndCoinsAreSafeToTouch) {
    const struct {
        const char* tag;
        bool crashes;
    } cases[] = {
        {"Checkpoint", false}, {"Coin", false},         {"Untagged", true},    {"Ground", true},
        {"Player", true},      {"CoinCollecter", true}, {"ParticalCol", true}, {"Wheels", true},
    };
    for (const auto& c : cases) {
        openBike();
        settle();
        bodyTouches(c.tag);
        EXPECT_EQ(Motorcycle_Controller::crash, c.crashes) << c.tag;
        EXPECT_EQ(isOn("Fire"), c.crashes) << c.tag;
        EXPECT_EQ(crashSoundsPlayed(), c.crashes ? 3u : 0u) << c.tag;
    }
}

TEST_F(BikeCrash, ACrashThrowsTheWheelsOffPlaysTheSoundsAndFreezesTheRider) {
    settle();
    bodyTouches("Untagged");
    ASSERT_TRUE(Motorcycle_Controller::crash);
    for (const char* wheel : {"rear wheel", "front wheel"}) {
        EXPECT_EQ(obj(wheel).parent(), nullptr) << wheel;
        EXPECT_EQ(sphereCollidersOn(wheel), 2u) << wheel;
        EXPECT_NE(obj(wheel).getComponent<rt::RigidBody>(), nullptr) << wheel;  // the front one had none
    }
    EXPECT_TRUE(isOn("Blast"));
    EXPECT_TRUE(isOn("Fire"));
    EXPECT_EQ(crashSoundsPlayed(), 3u);
    // The first body depth first: the grandchild under "Hips" comes before the child "Head".
    EXPECT_TRUE(obj("Spine").getComponent<rt::RigidBody>()->isKinematic);
    EXPECT_FALSE(obj("Head").getComponent<rt::RigidBody>()->isKinematic);
}

// The contact handler reads the physics step length as its frame time, whatever the frame's.
TEST_F(BikeCrash, TheWheelPushIsItsForwardDirectionTimesTheStepLength) {
    obj("rear wheel").transform().setEulerAngles({0, 90, 0});  // forward is +x
    obj("rear wheel").getComponent<rt::RigidBody>()->useGravity = false;
    obj("Ground").setActive(false);
    frames(1);
    rt::SceneObject& rock = world->createObject("Rock");
    rock.transform().setPosition(obj("Rider Zone").transform().position());
    rock.addComponent<rt::BoxCollider>();
    for (int i = 0; i < 10 && !Motorcycle_Controller::crash; ++i) frames(1);
    ASSERT_TRUE(Motorcycle_Controller::crash);
    const rt::Vec3 v = obj("rear wheel").getComponent<rt::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 1.0f * kStep, 1e-4f);  // an impulse of 0.02 N·s on a 1 kg wheel
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(BikeCrash, ASecondContactFindsTheBikeCrashedAndDoesNothing) {
    settle();
    world->prefs().setInt(keys::TotalCoins, 500);
    CoinAder::CoinAdding = 150;
    bodyTouches("Untagged");
    bodyTouches("Ground");
    runUntil(now() + 4.0);
    EXPECT_EQ(crashSoundsPlayed(), 3u);
    EXPECT_EQ(sphereCollidersOn("rear wheel"), 2u);
    EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
    EXPECT_EQ(world->prefs().getInt(keys::TotalCoins), 650);
}

// The fail panel opens 1.4 s of game time after the crash and banks the coins; with a checkpoint
// passed, its button is switched off at the crash and on 1.4 s after the panel, while no more
// than one checkpoint restart was used.
TEST_F(BikeCrash, FailPanelTimeline) {
    const struct {
        bool checkpoint;
        int restartsUsed;
        bool buttonOffered;
        float timeScale;
    } cases[] = {
        {false, 0, false, 1.0f}, {true, 0, true, 1.0f},  {true, 1, true, 1.0f},
        {true, 2, false, 1.0f},  {true, 0, true, 0.25f}, {false, 0, false, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "checkpoint " << c.checkpoint << ", restarts " << c.restartsUsed
                                        << ", time scale " << c.timeScale);
        openBike();
        settle();
        world->time().timeScale = c.timeScale;
        if (c.checkpoint) Checkpoint::lastPoint = &obj("Last Checkpoint");
        CanvesHandling::CountCheckPointClick = c.restartsUsed;
        world->prefs().setInt(keys::TotalCoins, 500);
        CoinAder::CoinAdding = 150;

        bodyTouches("Untagged");
        const double crashAt = now();
        EXPECT_EQ(isOn("CheckPointBtn"), !c.checkpoint);

        runUntil(crashAt + 1.4 - kSlack);
        EXPECT_FLOAT_EQ(failPanelScale(), 0.0001f);
        EXPECT_TRUE(isOn("GamePlayPanel"));
        EXPECT_TRUE(isOn("TouchControlsCanvas"));
        EXPECT_EQ(world->prefs().getInt(keys::TotalCoins), 500);
        EXPECT_FALSE(SetOffAllAudio::AudioBool);

        runUntil(crashAt + 1.4 + kSlack);
        EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
        EXPECT_FALSE(isOn("GamePlayPanel"));
        EXPECT_FALSE(isOn("TouchControlsCanvas"));
        EXPECT_FALSE(isOn("CheckPointBtn"));
        EXPECT_EQ(world->prefs().getInt(keys::TotalCoins), 650);
        EXPECT_TRUE(SetOffAllAudio::AudioBool);

        runUntil(crashAt + 2.8 - kSlack);
        EXPECT_FALSE(isOn("CheckPointBtn"));
        runUntil(crashAt + 2.8 + kSlack);
        EXPECT_EQ(isOn("CheckPointBtn"), c.buttonOffered);
        runUntil(crashAt + 6.0);
        EXPECT_EQ(isOn("CheckPointBtn"), c.buttonOffered);
        EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
        EXPECT_EQ(world->prefs().getInt(keys::TotalCoins), 650);
    }
}

TEST_F(BikeCrash, ACheckpointThatIsGoneCountsAsNone) {
    settle();
    Checkpoint::lastPoint = &obj("Last Checkpoint");
    world->destroy(obj("Last Checkpoint"));
    frames(1, kStep);
    bodyTouches("Untagged");
    EXPECT_TRUE(isOn("CheckPointBtn"));  // not switched off at the crash, as with a checkpoint
    runUntil(now() + 3.0);
    EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
    EXPECT_FALSE(isOn("CheckPointBtn"));
}

TEST_F(BikeCrash, FinishBeforeACrashEndsControlLocksTheRearWheelAndKeepsThePanelShut) {
    settle();
    bodyTouches("Finish");
    EXPECT_TRUE(BodyTrigger::finish);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(Motorcycle_Controller::crash);
    frames(10, kStep);  // a controllable bike would unfreeze it in its next step
    EXPECT_TRUE(obj("rear wheel").getComponent<rt::RigidBody>()->freezeRotation());

    CoinAder::CoinAdding = 100;
    bodyTouches("Untagged");  // a later crash still raises the flag and plays its effects
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(isOn("Fire"));
    EXPECT_EQ(crashSoundsPlayed(), 3u);
    EXPECT_EQ(obj("rear wheel").parent(), nullptr);
    runUntil(now() + 4.0);
    EXPECT_FLOAT_EQ(failPanelScale(), 0.0001f);
    EXPECT_TRUE(isOn("GamePlayPanel"));
    EXPECT_EQ(world->prefs().getInt(keys::TotalCoins), 0);
    EXPECT_FALSE(SetOffAllAudio::AudioBool);
}

TEST_F(BikeCrash, FinishAfterACrashDoesNothing) {
    settle();
    bodyTouches("Untagged");
    bodyTouches("Finish");
    EXPECT_FALSE(BodyTrigger::finish);
    runUntil(now() + 2.0);
    EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
}

TEST_F(BikeCrash, WithoutWheelsTheBlastStaysOffButSoundsAndFireStillCome) {
    for (const char* wheel : {"rear wheel", "front wheel"}) obj(wheel).setTag("Untagged");  // before start
    settle();
    bodyTouches("Untagged");
    EXPECT_TRUE(zone().WheelsRbActive.empty());
    EXPECT_FALSE(isOn("Blast"));
    EXPECT_TRUE(isOn("Fire"));
    EXPECT_EQ(crashSoundsPlayed(), 3u);
    EXPECT_EQ(obj("rear wheel").parent(), &obj("Bike"));
    runUntil(now() + 2.0);
    EXPECT_FLOAT_EQ(failPanelScale(), 1.0001f);
}

// ---------------------------------------------------------------------------------------------
// The shipped motorbike: its rider zone crashes it against the scenery, not on the ride itself.

class ShippedBikeCrash : public TestWorld {};

TEST_F(ShippedBikeCrash, TheRiderZoneCrashesTheBikeOnABeamButNotOnTheRide) {
    useShippedAssets();
    rt::SceneObject& track = world->createObject("Track");
    track.setTag("Ground");
    track.transform().setPosition({150, -0.5f, 0});
    track.addComponent<rt::BoxCollider>().setSize({400, 1, 6});
    // A beam above the rider's hands, at the height of the body.
    rt::SceneObject& beam = world->createObject("Beam");
    beam.transform().setPosition({14, 2.25f, 0});
    beam.addComponent<rt::BoxCollider>().setSize({0.5f, 1.6f, 6});
    auto bikeTemplate = world->assets().get<rt::Template>("templates/Motorbike");
    ASSERT_TRUE(bikeTemplate);
    rt::SceneObject* bike = world->instantiate(*bikeTemplate, {0, 0.02f, 0}, rt::identityRotation());
    ASSERT_TRUE(bike);
    rt::Transform* riderZone = bike->transform().find("Rinkord Ragdoll/Torso/Rider Zone");
    ASSERT_NE(riderZone, nullptr);
    ASSERT_NE(riderZone->object().getComponent<BodyTrigger>(), nullptr);

    frames(60);
    EXPECT_FALSE(Motorcycle_Controller::crash);
    world->input().scripted().setAxis("Vertical", 1);
    const auto* controller = bike->getComponent<Motorcycle_Controller>();
    for (int i = 0; i < 600 && !Motorcycle_Controller::crash; ++i) {
        EXPECT_LT(controller->body->position().x, 14.0f) << "passed the beam without a crash";
        frames(1);
    }
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_GT(controller->body->position().x, 10.0f);  // it got to the beam first
    frames(2);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    for (const char* name : {"front wheel", "rear wheel"}) {
        const rt::SceneObject* wheel = world->find(name);
        EXPECT_EQ(wheel->parent(), nullptr) << name;
        EXPECT_TRUE(wheel->getComponents<rt::Joint>().empty()) << name << " still held by its axle";
    }
    // The rider falls as a ragdoll: the body the crash makes kinematic is not one of his limbs.
    const rt::Transform* hips = bike->transform().find("Rinkord Ragdoll/Hips");
    ASSERT_NE(hips, nullptr);
    const float hipsHeight = hips->position().y;
    frames(90);
    EXPECT_LT(hips->position().y, hipsHeight - 0.3f);
}

// A vehicle that falls below the world or leaves it sideways ends its attempt within 2 s, a
// motorbike with a crash, a car with a failed level, instead of falling until its clock runs out.
TEST_F(ShippedBikeCrash, AVehicleOffTheWorldEndsItsAttemptWithinTwoSeconds) {
    const struct {
        const char* scene;
        rt::Vec3 offset;  // where the vehicle is put, from where it stands
    } cases[] = {
        {"CarStuntGame", {0, -60, 0}}, {"CarStuntGame", {0, 0, -600}}, {"GamePlay", {0, -60, 0}},
        {"GamePlay", {0, 0, -600}},    {"GamePlay", {2000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " moved by " << c.offset.x << " " << c.offset.y << " "
                                        << c.offset.z);
        rt::StaticFields::resetAll();
        useShippedAssets();
        ASSERT_TRUE(world->loadSceneNow(c.scene));
        const bool bike = std::string(c.scene) == "CarStuntGame";
        const auto ended = [&] {
            const BodyTriggerFail* car = BodyTriggerFail::instance.get();
            return bike ? Motorcycle_Controller::crash : car && car->levelLost();
        };
        frames(180);
        ASSERT_FALSE(ended()) << "standing on the track";
        rt::SceneObject* vehicle = bike ? &world->findObjectOfType<Motorcycle_Controller>()->object()
                                        : &BodyTriggerFail::instance->transform().root().object();
        vehicle->transform().setPosition(vehicle->transform().position() + c.offset);
        const double movedAt = world->time().time;
        while (!ended() && world->time().time < movedAt + 3) frames(1);
        EXPECT_TRUE(ended());
        EXPECT_LE(world->time().time - movedAt, 2.0);
    }
}

// ---------------------------------------------------------------------------------------------
// The health-bar variant

class HealthCrash : public CrashScene {
protected:
    void SetUp() override {
        CrashScene::SetUp();
        open("crash_health");
    }
    BodyTriggerFail& zone() const { return *obj("Body Zone").getComponent<BodyTriggerFail>(); }
    void bodyTouches(const std::string& tag, const std::string& name = "Rock") { touch("Body Zone", tag, name); }
    // The game time of the first frame after now whose end sees the blast switched on.
    double runUntilWheelsFly(double limit) {
        while (!isOn("Blast") && now() < limit) frames(1);
        return now();
    }
    static size_t count(const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    }
};

TEST_F(HealthCrash, StartRegistersTheComponentAndFindsTheWheels) {
    frames(1);
    EXPECT_EQ(BodyTriggerFail::instance.get(), &zone());
    ASSERT_EQ(zone().WheelsRbActive.size(), 2u);
    EXPECT_TRUE(zone().isInvoking("FailPnlForTime"));
    EXPECT_TRUE(zone().isInvoking("CallFail"));
}

TEST_F(HealthCrash, ContactsTakeHealthUnlessTheyAreCoinsParticlesOrTheFinish) {
    frames(1);
    logLines();
    bodyTouches("ParticalCol");
    bodyTouches("Coin");
    EXPECT_FLOAT_EQ(zone().health, 1.0f);
    bodyTouches("Finish", "Finish Line");
    EXPECT_TRUE(BodyTriggerFail::finish);
    EXPECT_FLOAT_EQ(zone().health, 1.0f);
    bodyTouches("Untagged", "Barrel");
    bodyTouches("Ground", "Ramp");
    EXPECT_FLOAT_EQ(zone().health, 0.4f);
    EXPECT_FLOAT_EQ(obj("Health Bar").getComponent<rt::Image>()->fillAmount(), 0.4f);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"Tag Of Object: Finish", "Name Of Object: Barrel", "Name Of Object: Ramp"}));
}

TEST_F(HealthCrash, HealthBelowZeroFailsButExactlyZeroNeverDoes) {
    const struct {
        float damage;
        int contacts;
        float healthLeft;
        bool fails;
    } cases[] = {
        {0.3f, 3, 0.1f, false},   // 1, 0.7, 0.4, 0.1
        {0.3f, 4, -0.2f, true},   // the fourth counted contact
        {0.25f, 8, 0.0f, false},  // stops at 0: only contacts above 0 count
        {0.5f, 3, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << ", contacts " << c.contacts);
        open("crash_health");
        zone().Demage = c.damage;
        frames(1);
        logLines();
        for (int i = 0; i < c.contacts; ++i) bodyTouches("Untagged", "Rock " + std::to_string(i));
        EXPECT_NEAR(zone().health, c.healthLeft, 1e-5f);
        EXPECT_NEAR(obj("Health Bar").getComponent<rt::Image>()->fillAmount(), std::max(c.healthLeft, 0.0f), 1e-5f);
        EXPECT_EQ(logLines().size(), static_cast<size_t>(c.contacts));  // every counted contact is named
        runUntil(now() + 6.0);
        EXPECT_EQ(isOn("Blast"), c.fails);
        EXPECT_EQ(isOn("Fail Panel"), c.fails);
    }
}

// The next "CallFail" run scatters the wheels; 2 s later the loading overlay, 2 s after that the
// fail panel. With no ads controller alive the ad calls are skipped and the rest still runs.
TEST_F(HealthCrash, HealthFailureTimeline) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "with an ads controller" : "without an ads controller");
        open("crash_health");
        if (withAds) world->createObject("Ads").addComponent<um_AdsController>();
        frames(1);
        for (int i = 0; i < 4; ++i) bodyTouches("Untagged", "Rock " + std::to_string(i));
        const double lastContact = now();
        ASSERT_LT(zone().health, 0.0f);
        logLines();

        const double scatteredAt = runUntilWheelsFly(lastContact + 1.0);
        ASSERT_TRUE(isOn("Blast"));
        EXPECT_LE(scatteredAt - lastContact, 0.5 + kSlack);
        EXPECT_TRUE(isOn("Fire"));
        EXPECT_EQ(obj("wheel A").parent(), nullptr);

        runUntil(scatteredAt + 2.0 - kSlack);
        EXPECT_FALSE(isOn("Loading Overlay"));
        runUntil(scatteredAt + 2.0 + kSlack);
        EXPECT_TRUE(isOn("Loading Overlay"));
        EXPECT_TRUE(zone().isLevelFailed);
        EXPECT_FALSE(SetOffAllAudio::AudioBool);

        runUntil(scatteredAt + 4.0 - kSlack);
        EXPECT_FALSE(isOn("Fail Panel"));
        runUntil(scatteredAt + 4.0 + kSlack);
        EXPECT_TRUE(isOn("Fail Panel"));
        EXPECT_FALSE(isOn("Loading Overlay"));
        EXPECT_TRUE(SetOffAllAudio::AudioBool);

        runUntil(scatteredAt + 10.0);  // the check keeps asking for the overlay; it comes once
        EXPECT_FALSE(isOn("Loading Overlay"));
        EXPECT_EQ(count(logLines(), "In this Sec"), 1u);
    }
}

TEST_F(HealthCrash, ACountdownAtOneSecondOrLessFailsAtTheFirstCheck) {
    const struct {
        float timeLeft;
        bool fails;
    } cases[] = {{1.0f, true}, {0.0f, true}, {1.01f, false}, {30.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time left " << c.timeLeft);
        open("crash_health");
        TimerScript::timeLeft = c.timeLeft;
        runUntil(0.5 - kSlack);
        EXPECT_FALSE(isOn("Blast"));
        runUntil(0.5 + kSlack);
        EXPECT_EQ(isOn("Blast"), c.fails);
        EXPECT_EQ(isOn("Fire"), c.fails);
        runUntil(1.5 - kSlack);
        EXPECT_FALSE(isOn("Fail Panel"));
        EXPECT_FALSE(SetOffAllAudio::AudioBool);
        runUntil(1.5 + kSlack);
        EXPECT_EQ(isOn("Fail Panel"), c.fails);
        EXPECT_EQ(SetOffAllAudio::AudioBool, c.fails);
    }
}

// The wheels thrown off when the time ran out can still hit the body: the health's fail sequence
// must not then lay its loading overlay over the fail panel the player is about to use.
TEST_F(HealthCrash, ALevelLostOnTimeIsNotLostAgainOnHealth) {
    open("crash_health");
    TimerScript::timeLeft = 0.5f;
    runUntil(2.0);
    ASSERT_TRUE(isOn("Fail Panel"));
    for (int i = 0; i < 4; ++i) bodyTouches("Untagged", "Rock " + std::to_string(i));
    ASSERT_LT(zone().health, 0.0f);
    runUntil(8.0);
    EXPECT_FALSE(isOn("Loading Overlay"));
    EXPECT_FALSE(zone().isLevelFailed);  // the health's sequence never ran
    EXPECT_TRUE(isOn("Fail Panel"));
}

// A finish and a failure close together are decided once, by whichever came first: a finished
// level shows no fail overlay or panel, and a lost one takes no finish.
TEST_F(HealthCrash, TheFirstOfTheFinishAndAFailureDecidesTheLevel) {
    const struct {
        const char* order;
        bool finishFirst;
        bool byTime;  // the failure: the countdown runs out, or else the health goes
    } cases[] = {
        {"finish, then wrecked", true, false},
        {"finish, then time up", true, true},
        {"wrecked, then finish", false, false},
        {"time up, then finish", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        open("crash_health");
        frames(1);
        const auto fail = [&] {
            if (c.byTime) {
                TimerScript::timeLeft = 0.5f;
            } else {
                for (int i = 0; i < 4; ++i) bodyTouches("Untagged", "Rock " + std::to_string(i));
            }
        };
        if (c.finishFirst) {
            bodyTouches("Finish", "Finish Line");
            fail();
        } else {
            fail();
            frames(1);
            bodyTouches("Finish", "Finish Line");
        }
        runUntil(now() + 6.0);
        EXPECT_EQ(BodyTriggerFail::finish, c.finishFirst);
        EXPECT_EQ(zone().levelLost(), !c.finishFirst);
        EXPECT_EQ(isOn("Fail Panel"), !c.finishFirst);
        EXPECT_FALSE(c.finishFirst && (isOn("Loading Overlay") || isOn("Blast"))) << "no wreck after a finish";
    }
}

// The checks go on pushing the wheels every half second while they hold, but each wheel gets
// one crash collider, however long the scene lasts and whichever check scatters it.
TEST_F(HealthCrash, RepeatedScatteringPushesTheWheelsAgainButAddsOneColliderEach) {
    TimerScript::timeLeft = 0.5f;
    zone().health = -0.1f;
    runUntil(10.25);  // 20 runs of each check
    for (const char* wheel : {"wheel A", "wheel B"}) {
        EXPECT_EQ(sphereCollidersOn(wheel), 2u) << wheel;
        // Each run pushes by forward × 0.12 × the frame time, along +z on these wheels.
        const float pushes = obj(wheel).getComponent<rt::RigidBody>()->velocity().z / (0.12f * kFrame);
        EXPECT_NEAR(pushes, 40.0f, 0.5f) << wheel;
    }
    EXPECT_TRUE(isOn("Fail Panel"));
}

// ---------------------------------------------------------------------------------------------
// The fail panel's watch on its scale

class PanelWatch : public CrashScene {
protected:
    void SetUp() override {
        CrashScene::SetUp();
        open("crash_panels");
    }
};

TEST_F(PanelWatch, ThePlayPanelGoesOnceTheFailPanelScaleChangesLength) {
    const struct {
        rt::Vec3 scale;
        bool hides;
    } cases[] = {
        {{1.0001f, 1.0001f, 1.0001f}, true},   // shown by the crash
        {{0.0001f, 0.0001f, 0.00011f}, true},  // any change of length, however small
        {{0.0001f, 0.0001f, 0.0001f}, false},
        {{-0.0001f, 0.0001f, 0.0001f}, false},  // a new vector of the same length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        open("crash_panels");
        frames(1);
        obj("Fail Panel").transform().setLocalScale(c.scale);
        runUntil(0.5 - kSlack);  // the first check is at 0.5 s
        EXPECT_TRUE(isOn("Play Panel"));
        runUntil(0.5 + kSlack);
        EXPECT_EQ(isOn("Play Panel"), !c.hides);
    }
}

// Changes made at different points between two checks are all seen within a tenth of a second.
TEST_F(PanelWatch, AfterTheFirstCheckAChangeIsSeenWithinATenthOfASecond) {
    for (double changeAt : {2.0, 2.02, 2.04, 2.06, 2.08}) {
        SCOPED_TRACE(testing::Message() << "changed at " << changeAt << " s");
        open("crash_panels");
        runUntil(changeAt);
        ASSERT_TRUE(isOn("Play Panel"));
        obj("Fail Panel").transform().setLocalScale({1.0001f, 1.0001f, 1.0001f});
        const double shownAt = now();
        while (isOn("Play Panel") && now() < shownAt + 1.0) frames(1);
        EXPECT_LE(now() - shownAt, 0.1 + kFrame);
    }
}

}  // namespace

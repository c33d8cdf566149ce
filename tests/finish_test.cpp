// The finish of a motorbike level (LevelFinishScrpt) and the clapping zone beside it, on the
// attempt track with probes standing in for the bike's tagged colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "AttemptTrack.h"
#include "audio/SetOffAllAudio.h"
#include "cameras/SmoothFollow.h"
#include "level/BodyTrigger.h"
#include "level/CoinAder.h"
#include "level/LevelFinishScrpt.h"
#include "persistence/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/LevelSelectionNewWorking.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

// Plays the finish as a rider meets it: rideUpToTheFinish puts the saved and static state in
// place, and a probe put into a trigger zone stands for the bike. The outcome is read from
// preferences, static fields, the time scale and which objects are active. finish is looked up in
// SetUp alone, so the tests that call loadTrack again find their objects by name instead.
class Finish : public AttemptTrack {
protected:
    void SetUp() override {
        AttemptTrack::SetUp();
        finish = world->findObjectOfType<LevelFinishScrpt>();
        ASSERT_TRUE(finish);
    }

    // The game as a rider reaches the finish: the celebration effects are hidden (2 s after the
    // start), some coins are collected and some coins are banked.
    void rideUpToTheFinish(int level, int unlockstatus) {
        // All values are set before the frames run, so the entry that follows starts from known
        // ones: 500 coins banked and 150 collected make 650 after one finish. 130 frames are about
        // 2.17 s, past the 2 s at which the celebration is hidden, so finding it active later
        // shows that the entry brought it back.
        LevelSelectionNewWorking::LevelIs = level;
        world->prefs().setInt(keys::unlockstatus, unlockstatus);
        world->prefs().setInt(keys::TotalCoins, 500);
        CoinAder::CoinAdding = 150;
        frames(130);
    }

    // The result of named is dereferenced unchecked, so the name must exist in the scene. An
    // object under a hidden parent counts as hidden.
    bool active(const std::string& name) const { return named(name)->activeInHierarchy(); }
    int pref(const char* key) const { return world->prefs().getInt(key, 0); }

    LevelFinishScrpt* finish = nullptr;
};

TEST_F(Finish, StartHidesTheCelebrationAfterTwoSecondsAndTheCheerAtOnce) {
    EXPECT_FALSE(active("Finish Cheer"));
    EXPECT_EQ(finish->maxPar[0], named("CelbOne"));
    EXPECT_EQ(finish->maxPar[1], named("CelbTwo"));
    EXPECT_EQ(finish->Bike, named("body"));
    frames(110);  // 1.85 s
    EXPECT_TRUE(active("CelbOne") && active("CelbTwo"));
    // Ten more frames bring the time to about 2.02 s, so the two checks close in on the 2 s mark
    // from both sides.
    frames(10);
    EXPECT_FALSE(active("CelbOne") || active("CelbTwo"));
    EXPECT_TRUE(active("Finish Lights")) << "only the two found by name are hidden on start";
}

TEST_F(Finish, EntryAdvancesTheLevelRaisesUnlockstatusWhenBelowAndBanksTheCoins) {
    struct Case {
        int level, unlockstatus, storedAfter;
    };
    // The next level is stored only if it beats the saved value: level 5 gives 6, which replaces 3
    // but leaves 9 alone. Level 0 with nothing unlocked gives 1.
    const std::array<Case, 3> cases{{{5, 3, 6}, {5, 9, 9}, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", unlockstatus " << c.unlockstatus);
        loadTrack();
        rideUpToTheFinish(c.level, c.unlockstatus);
        probeIn("Finish Line", "Player");
        frames(2);
        EXPECT_EQ(LevelSelectionNewWorking::LevelIs, c.level + 1);
        EXPECT_EQ(pref(keys::unlockstatus), c.storedAfter);
        EXPECT_EQ(pref(keys::TotalCoins), 650);
        EXPECT_FLOAT_EQ(world->time().timeScale, 0.25f);
        EXPECT_TRUE(active("Finish Cheer"));
        EXPECT_TRUE(active("CelbOne") && active("CelbTwo") && active("Finish Lights"));
        EXPECT_FLOAT_EQ(world->findObjectOfType<SmoothFollow>()->thisangle, -100.0f) << "the camera swings";
        EXPECT_FALSE(active("Level Complete"));
        EXPECT_TRUE(BodyTrigger::finish) << "decided: a crash from now on opens no fail panel";
    }
}

TEST_F(Finish, TheCompletionPanelComesAfterHalfASecondOfGameTimeAndTheSlowMotionStays) {
    rideUpToTheFinish(2, 0);
    probeIn("Finish Line", "Player");
    ASSERT_TRUE(framesUntil([&] { return world->time().timeScale == 0.25f; }, 5));
    const double entered = world->time().fixedTime;  // the step whose contacts ran the entry
    const double enteredReal = world->time().unscaledTime;
    // This ends as the game time of the last frame that still hid the panel, so the checks below
    // pin its arrival to one frame. The loop gives up after 1 s of game time, which leaves a
    // missing panel to the assertion that follows.
    double before = 0;
    while (!active("Level Complete") && world->time().time < entered + 1.0) {
        before = world->time().time;
        frames(1);
    }
    ASSERT_TRUE(active("Level Complete"));
    EXPECT_LT(before, entered + 0.52);
    EXPECT_GE(world->time().time, entered + 0.52);
    // 0.52 s of game time at a quarter of the speed is 0.52 / 0.25 = 2.08 s of real time.
    EXPECT_NEAR(world->time().unscaledTime - enteredReal, 2.08, 0.1);
    EXPECT_FALSE(active("GamePlayPanel"));
    EXPECT_FALSE(active("TouchControlsCanvas"));
    EXPECT_FALSE(active("CelbOne") || active("CelbTwo") || active("Finish Lights"));
    EXPECT_TRUE(SetOffAllAudio::AudioBool);
    frames(240);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.25f);
}

// The finish's animation is held until the finish; its event swings the camera again with the
// completion panel (the scene binds AfterGameCom there), never during the ride.
TEST_F(Finish, TheFinishAnimationsEventSwingsTheCameraOnlyAfterTheFinish) {
    auto* camera = world->findObjectOfType<SmoothFollow>();
    ASSERT_TRUE(camera);
    const float riding = camera->thisangle;
    ASSERT_NE(riding, -100.0f);
    rideUpToTheFinish(2, 0);
    frames(120);
    EXPECT_FLOAT_EQ(camera->thisangle, riding) << "the held animation ran its event during the ride";
    probeIn("Finish Line", "Player");
    ASSERT_TRUE(framesUntil([&] { return camera->thisangle == -100.0f; }, 5));
    const double entered = world->time().time;
    camera->thisangle = riding;  // as if the entry had not swung it: only the event can now
    ASSERT_TRUE(framesUntil([&] { return camera->thisangle == -100.0f; }, 400));
    EXPECT_GE(world->time().time, entered + 0.45);
}

TEST_F(Finish, ASecondQualifyingEntryRunsTheWholeSequenceAgain) {
    rideUpToTheFinish(5, 3);
    probeIn("Finish Line", "Player", "Player Collider A");
    frames(2);
    probeIn("Finish Line", "Player", "Player Collider B");
    frames(12);  // a physics step comes every fifth frame in the slow motion
    // The second entry carries on from what the first one left: the level goes 5, 6, 7 and the
    // coins 500, 650, 800. The same 150 are banked twice, as the entry does not clear CoinAdding.
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 7);
    EXPECT_EQ(pref(keys::unlockstatus), 7);
    EXPECT_EQ(pref(keys::TotalCoins), 800);
}

TEST_F(Finish, OnlyAnUncrashedPlayerCountsAndTheNextBikeFinishes) {
    rideUpToTheFinish(5, 3);
    probeIn("Finish Line", "CoinCollecter", "Collector");
    probeIn("Finish Line", "Wheels", "Wheel");
    Motorcycle_Controller::crash = true;
    rt::SceneObject& crashed = probeIn("Finish Line", "Player", "Crashed Bike");
    frames(60);
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 5);
    EXPECT_EQ(pref(keys::unlockstatus), 3);
    EXPECT_EQ(pref(keys::TotalCoins), 500);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(active("Finish Cheer"));

    // With the crashed probe gone, the finish counted below comes from the new bike, and the
    // totals show a single entry: 5 to 6 and 500 to 650.
    world->destroy(crashed);
    Motorcycle_Controller::crash = false;  // as the start of a bike from a checkpoint sets it
    probeIn("Finish Line", "Player", "New Bike");
    frames(2);
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 6);
    EXPECT_EQ(pref(keys::TotalCoins), 650);
}

TEST_F(Finish, LeavingWithTheCoinCollectorStopsTheBikeUnlessItCrashed) {
    struct Case {
        const char* tag;
        bool crash;
        bool stops;
    };
    // The first row is the one that stops the bike; the second changes just the crash flag and the
    // third just the tag, and either is enough to leave the body moving.
    const std::array<Case, 3> cases{
        {{"CoinCollecter", false, true}, {"CoinCollecter", true, false}, {"Player", false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.crash ? ", crashed" : ""));
        loadTrack();
        Motorcycle_Controller::crash = c.crash;
        rt::SceneObject& probe = probeIn("Finish Line", c.tag);
        frames(2);
        auto* body = named("body")->getComponent<rt::RigidBody>();
        // The entry by itself has not stopped the body, so a change after moveAway is due to the
        // exit.
        EXPECT_FALSE(body->isKinematic);
        moveAway(probe);
        frames(2);
        EXPECT_EQ(body->isKinematic, c.stops);
    }
}

TEST_F(Finish, AnythingEnteringTheClappingZoneStartsTheCrowdAndFireworksAtTheFlayer) {
    world->audio().clearEvents();
    probeIn("Clapping Zone", "Untagged", "Loose Wheel");
    frames(2);
    probeIn("Clapping Zone", "Player");
    frames(2);
    const auto& events = world->audio().events();
    const auto claps = std::count_if(events.begin(), events.end(), [](const rt::AudioEvent& e) {
        return e.kind == rt::AudioEvent::Kind::Play && e.object == "Crowd";
    });
    // One play per entry: the untagged wheel and the Player probe each set the crowd off, though
    // the first is still in the zone.
    EXPECT_EQ(claps, 2);
    int fireworks = 0;
    for (const auto& o : world->objects()) {
        if (o->name() != "Fireworks") continue;
        ++fireworks;
        const rt::Vec3 at = o->transform().position();
        EXPECT_NEAR(glm::distance(at, positionOf("Fireworks Spot")), 0.0f, 1e-5f);
        // A turn of -90 degrees about x tips the forward axis to the vertical, so an instance made
        // without the template's rotation would be far off.
        const rt::Vec3 expected = rt::fromEuler({-90, 0, 0}) * rt::axis::forward;
        EXPECT_NEAR(glm::distance(o->transform().forward(), expected), 0.0f, 1e-5f) << "the template's rotation";
    }
    EXPECT_EQ(fireworks, 2);
}

}  // namespace

// Checkpoints (the last one passed, its score, the restart from it) and coins (counted by the
// collector, removed by the coin itself), on the attempt track with probes for the bike's parts.
#include <gtest/gtest.h>

#include <algorithm>

#include "AttemptTrack.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {

// Drives the static state of Checkpoint and Motorcycle_Controller by moving tagged probes through
// the zones instead of riding a bike.
class Checkpoints : public AttemptTrack {
protected:
    // Counts only Play events of the named object, from the last clearEvents() on; one-shot sounds
    // are a different kind and are left out.
    long plays(const std::string& object) const {
        const auto& events = world->audio().events();
        return std::count_if(events.begin(), events.end(), [&](const rt::AudioEvent& e) {
            return e.kind == rt::AudioEvent::Kind::Play && e.object == object;
        });
    }
    // Reads the colour through the material the renderer holds now, so a material swapped in for
    // one flag is seen on that flag alone.
    rt::Color flagColour(const std::string& flag) const {
        return named(flag)->getComponent<rt::Renderer>()->material->color;
    }

    // A bike part passing through a checkpoint zone.
    void pass(const std::string& checkpoint, const std::string& tag = "Player") {
        rt::SceneObject& probe = probeIn(checkpoint, tag);
        // The probe must be in the zone while physics steps run, or no contact is reported.
        frames(2);
        world->destroy(probe);
        // One more frame lets the destroyed probe go, so the next pass() enters the zone as a new
        // visit.
        frames(1);
    }
};

const rt::Color kGreen{0, 1, 0, 1};
const rt::Color kWhite{1, 1, 1, 1};

TEST_F(Checkpoints, PassingOneRemembersItWithItsScoreColourAndSoundOncePerVisit) {
    world->audio().clearEvents();
    // Set before the probe enters, because the checkpoint takes the score at the moment it is
    // passed.
    Motorcycle_Controller::score = 300;
    pass("Checkpoint 1");
    EXPECT_EQ(Checkpoint::lastPoint, named("Checkpoint 1"));
    EXPECT_EQ(Checkpoint::scoreAtLastPoint, 300);
    EXPECT_EQ(flagColour("Checkpoint 1 Flag"), kGreen);
    EXPECT_EQ(flagColour("Checkpoint 2 Flag"), kWhite) << "the flags share a material; only the passed one turns";
    EXPECT_EQ(plays("Checkpoint 1"), 1);

    // Entering the checkpoint that is already the last one changes nothing: the saved score stays
    // 300, not 450, and no second sound plays.
    Motorcycle_Controller::score = 450;
    pass("Checkpoint 1");
    EXPECT_EQ(Checkpoint::scoreAtLastPoint, 300);
    EXPECT_EQ(plays("Checkpoint 1"), 1);

    pass("Checkpoint 2", "Wheels");
    EXPECT_EQ(Checkpoint::lastPoint, named("Checkpoint 1")) << "a loose wheel is not the bike";

    // Once checkpoint 2 is the last point, checkpoint 1 is open again. Its sound count ends at 2,
    // from the first and third visits, as the second was ignored.
    pass("Checkpoint 2");
    Motorcycle_Controller::score = 600;
    pass("Checkpoint 1");
    EXPECT_EQ(Checkpoint::lastPoint, named("Checkpoint 1"));
    EXPECT_EQ(Checkpoint::scoreAtLastPoint, 600) << "an earlier checkpoint entered again counts again";
    EXPECT_EQ(plays("Checkpoint 1"), 2);
    EXPECT_EQ(plays("Checkpoint 2"), 1);
}

TEST_F(Checkpoints, ResetPutsANewBikeAtTheCheckpointFacingTheDefaultWayWithTheScoreFromThere) {
    Motorcycle_Controller::score = 250;
    pass("Checkpoint 2");                // turned 30 degrees about y in the scene
    Motorcycle_Controller::score = 400;  // a flip after the checkpoint, then a crash
    Motorcycle_Controller::crash = true;
    // The reference turns false when its object is destroyed, which is how the test sees that the
    // old bike is gone.
    rt::Ref<rt::SceneObject> crashed = named("Player Bike");

    // The second round shows that a restart does not use up the checkpoint or its score: 900
    // points must fall back to 250 again.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        Checkpoint::Reset();
        // The old bike is removed and the new one started within this frame, so the checks have to
        // come after it.
        frames(1);
        EXPECT_FALSE(crashed);
        rt::SceneObject* bike = world->findWithTag("Player");
        ASSERT_TRUE(bike);
        EXPECT_NEAR(glm::distance(bike->transform().position(), positionOf("Checkpoint 2")), 0.0f, 1e-4f);
        // The checkpoint's turn of 30 degrees must not carry over to the new bike; only its
        // position is used.
        EXPECT_NEAR(glm::distance(bike->transform().forward(), rt::axis::forward), 0.0f, 1e-5f);
        EXPECT_EQ(Motorcycle_Controller::score, 250);
        EXPECT_FALSE(Motorcycle_Controller::crash) << "the new bike has started";
        EXPECT_EQ(Checkpoint::lastPoint, named("Checkpoint 2"));
        // The bike just made is the one that the next restart has to replace.
        crashed = bike;
        Motorcycle_Controller::score = 900;
    }
}

TEST_F(Checkpoints, WithoutALiveCheckpointResetKeepsTheBike) {
    pass("Checkpoint 1");
    // lastPoint is static and outlives the reload, but the object it refers to does not, so it
    // reads as empty afterwards.
    loadTrack();  // another attempt at the level: its checkpoints are new objects
    EXPECT_FALSE(Checkpoint::lastPoint);
    // Drops the lines from loading, so that the single line expected below can only come from
    // Reset() and the frame after it.
    logLines();
    rt::Ref<rt::SceneObject> bike = named("Player Bike");
    Checkpoint::Reset();
    frames(1);
    EXPECT_TRUE(bike);
    // A restart that added a bike without removing the old one would raise this count above two.
    EXPECT_EQ(world->findAllWithTag("Player").size(), 2u) << "the bike root and its player collider, once";
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Checkpoint.Reset"), std::string::npos);
}

// CoinAder::CoinAdding is a static total, so it adds up over all the collectors a test creates,
// and the checks are on sums.
class Coins : public AttemptTrack {
protected:
    // A coin collector like the bike's: tagged "CoinCollecter" and counting with CoinAder.
    rt::SceneObject& collectorIn(const std::string& zone, const std::string& tag = "CoinCollecter") {
        // The tag and the CoinAder component go together here: the coin reacts to the collector,
        // while the component does the counting.
        rt::SceneObject& probe = probeIn(zone, tag, "Collector");
        probe.addComponent<CoinAder>();
        return probe;
    }
    bool visible(const std::string& coin) const { return named(coin)->getComponent<rt::Renderer>()->enabled(); }
};

TEST_F(Coins, EachCoinAddsFiftyVanishesAtOnceAndIsRemovedOneAndAHalfSecondsLater) {
    world->audio().clearEvents();
    // Taken before the coin is collected, so that its later removal can be seen from the
    // reference.
    rt::Ref<rt::SceneObject> first = named("Coin 1");
    rt::SceneObject& collector = collectorIn("Coin 1");
    // Stops at the first frame with a count, so the time read next belongs to the collecting step;
    // it gives up after five frames.
    ASSERT_TRUE(framesUntil([&] { return CoinAder::CoinAdding > 0; }, 5));
    const double collected = world->time().fixedTime;  // the step whose contacts collected it
    EXPECT_EQ(CoinAder::CoinAdding, 50);
    EXPECT_FALSE(visible("Coin 1"));
    // The collider goes off at once although the object remains for a while; this is what stops
    // the coin from being counted twice.
    EXPECT_FALSE(named("Coin 1")->getComponent<rt::SphereCollider>()->enabled());
    const auto& events = world->audio().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, rt::AudioEvent::Kind::OneShot);
    EXPECT_EQ(events[0].object, "Coin 1");
    EXPECT_EQ(events[0].clip, "sounds/audio_beep");
    EXPECT_FLOAT_EQ(events[0].volume, 1.0f);
    rt::SceneObject* spark = named("Coin Spark");
    ASSERT_TRUE(spark);
    EXPECT_NEAR(glm::distance(spark->transform().position(), positionOf("Coin 1")), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(spark->transform().forward(), rt::axis::forward), 0.0f, 1e-5f) << "no rotation";

    // Three coins at 50 each make 150. The fourth move goes back to coin 1 while its object still
    // exists and must add nothing.
    moveTo(collector, "Coin 2");
    frames(2);
    moveTo(collector, "Coin 3");
    frames(2);
    moveTo(collector, "Coin 1");  // still there, but it cannot be collected again
    frames(2);
    EXPECT_EQ(CoinAder::CoinAdding, 150);

    // Holds the time before the latest frame. When the loop ends, the removal lies between before
    // and the current time, and the two checks require 1.5 seconds after collection to fall in
    // that one frame. Too early fails the second check, too late the first.
    double before = 0;
    // The limit of 2 seconds ends the loop if the coin is never removed; the check on first then
    // fails.
    while (first && world->time().time < collected + 2.0) {
        before = world->time().time;
        frames(1);
    }
    EXPECT_FALSE(first);
    EXPECT_LT(before, collected + 1.5);
    EXPECT_GE(world->time().time, collected + 1.5);
}

TEST_F(Coins, OnlyCoinsCountAndOnlyTheCollectorCollects) {
    // This collector and the next one stay in their zones, so the final total of 50 also shows
    // that they added nothing later.
    collectorIn("Checkpoint 1");
    frames(2);
    collectorIn("Finish Line");
    frames(2);
    EXPECT_EQ(CoinAder::CoinAdding, 0) << "a checkpoint or the finish is not a coin";

    // A player probe carries neither the collector's tag nor CoinAder, so the coin must stay
    // visible with its collider on.
    probeIn("Coin 2", "Player");
    frames(100);
    EXPECT_TRUE(visible("Coin 2"));
    EXPECT_TRUE(named("Coin 2")->getComponent<rt::SphereCollider>()->enabled());
    // The same coin is then collected normally, which shows that the player's touch had not used
    // it up.
    collectorIn("Coin 2");
    frames(2);
    EXPECT_FALSE(visible("Coin 2"));
    EXPECT_EQ(CoinAder::CoinAdding, 50);
}

}  // namespace

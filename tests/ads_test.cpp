// The ads manager on the offline SDK: loads, shows, closes and reloads, banners, the rewarded
// video's events, the persistent ads controller, and the driver's `ad close`.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "level/CountDown.h"
#include "level/TimeCounter.h"
#include "level/TimerScript.h"
#include "persistence/SavedKeys.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/OfflineAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerInput.h"
#include "screens/CanvesHandling.h"
#include "services/AdsManager.h"
#include "services/um_AdsController.h"

namespace {

using rt::AdFormat;
namespace placeholder = rt::placeholder;

// tests/assets/services.json, like the SDK's defaults: loads fill after 1 s, a shown ad closes
// by itself after 5 s.
constexpr float kFill = 1.0f;
constexpr float kSelfClose = 5.0f;

// Tests here drive the manager and read the SDK's own counts of load requests and shows. A test
// that needs other settings calls useSdk before startManager, because the manager asks for its
// first interstitial and rewarded video as soon as its scene runs.
class AdsTest : public TestWorld {
protected:
    // Fetched anew on each call, since useSdk and a new world replace the object. The reference
    // cast throws if the services hold another kind of SDK, which fails the test.
    rt::OfflineAds& sdk() { return dynamic_cast<rt::OfflineAds&>(world->services().ads()); }

    // Replaces the SDK the settings file made with one of these settings.
    void useSdk(rt::OfflineAdsSettings settings) {
        world->services().setAds(std::make_unique<rt::OfflineAds>(*world, std::move(settings)));
    }

    // EXPECT is used because gtest's ASSERT macros need a function returning void. The one frame
    // lets the manager start, after which one interstitial load has been requested but not filled.
    AdsManager& startManager() {
        EXPECT_TRUE(world->loadSceneNow("ads_manager"));
        frames(1);
        EXPECT_TRUE(AdsManager::instance);
        return *AdsManager::instance;
    }

    // Rounds up and adds a frame, so an event due exactly at the end has happened: 1 s becomes 61
    // frames and 5 s becomes 301.
    void runSeconds(float seconds) { frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

    bool fullScreenAdShown() const { return world->find(placeholder::kFullScreenName) != nullptr; }

    // A failed ASSERT leaves only this helper, so callers still check for themselves that the ad
    // has gone.
    void pressClose() {
        rt::SceneObject* close = world->find(placeholder::kCloseButtonName);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->getComponent<rt::Button>()->click());
    }

    // Walks the whole object list because a lookup by name gives one object and could not reveal a
    // second banner. Objects already marked for destruction are still listed, so they are skipped.
    std::vector<rt::SceneObject*> bannersOnScreen() const {
        std::vector<rt::SceneObject*> found;
        for (const auto& o : world->objects()) {
            if (!o->isDestroying() && o->activeInHierarchy() && o->name() == placeholder::kBannerName)
                found.push_back(o.get());
        }
        return found;
    }
};

TEST_F(AdsTest, ShowingAnInterstitialBeforeItHasLoadedShowsNothing) {
    AdsManager& manager = startManager();
    // Only one frame has passed since the load was requested, far short of the 1 s fill.
    manager.ShowInterstitialAds();  // what "Home" asks for right after the scene load
    frames(1);
    EXPECT_FALSE(fullScreenAdShown());
    EXPECT_EQ(sdk().shows(AdFormat::Interstitial), 0);

    runSeconds(kFill);
    manager.ShowInterstitialAds();
    EXPECT_TRUE(fullScreenAdShown()) << "the same request works once the ad has loaded";
}

TEST_F(AdsTest, EveryCloseOfAnInterstitialLoadsExactlyOneNew) {
    AdsManager& manager = startManager();
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 1);
    runSeconds(kFill);

    manager.ShowInterstitialAds();
    manager.ShowInterstitialAds();  // used up by the first show
    EXPECT_EQ(sdk().shows(AdFormat::Interstitial), 1);
    pressClose();
    EXPECT_FALSE(fullScreenAdShown());
    // Twice the fill time lets the replacement ad load for the next show and gives a surplus
    // request time to appear in the count.
    runSeconds(2 * kFill);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 2) << "closed by its button";

    manager.ShowInterstitialAds();
    ASSERT_TRUE(fullScreenAdShown());
    // Nobody presses the button this time; 301 frames carry the ad just past its 5 s limit. The
    // count goes from 2 to 3: one load at the start and one for each of the two closes.
    runSeconds(kSelfClose);
    EXPECT_FALSE(fullScreenAdShown());
    runSeconds(2 * kFill);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 3) << "closed by itself";
    EXPECT_EQ(sdk().shows(AdFormat::Interstitial), 2);
}

TEST_F(AdsTest, ATapOnThePlaceholdersCloseButtonClosesItAndReachesNothingUnderIt) {
    rt::UiPointerInput pointer(*world);  // as in the window build
    AdsManager& manager = startManager();
    runSeconds(kFill);
    manager.ShowInterstitialAds();
    // The placeholder has to survive this load, or the lookup of its close button below finds
    // nothing.
    ASSERT_TRUE(world->loadSceneNow("ads_play"));  // a screen whose button covers the whole screen comes later
    int gamePresses = 0;
    world->find("Play Button")->getComponent<rt::Button>()->addListener([&gamePresses] { ++gamePresses; });

    const rt::SceneObject* close = world->find(placeholder::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    const rt::Vec2 centre = close->getComponent<rt::ScreenRect>()->screenRect().centre();
    // A tap is a touch that begins and ends at the same point, with a frame for each phase so that
    // the pointer input sees both.
    for (const auto phase : {rt::TouchPhase::Began, rt::TouchPhase::Ended}) {
        world->input().scripted().touch(0, phase, centre);
        frames(1);
    }
    frames(1);
    EXPECT_FALSE(fullScreenAdShown());
    EXPECT_EQ(gamePresses, 0);
    // The second request shows that the close still reached the manager after the scene had
    // changed.
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 2);
}

TEST_F(AdsTest, EachBannerRequestLoadsANewBannerThatTakesTheOldOnesPlace) {
    AdsManager& manager = startManager();
    EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 0) << "no banner at start";
    // All three requests come before any fill, so earlier banners are replaced while still
    // loading; after the wait only one may be visible.
    for (int pick = 0; pick < 3; ++pick) manager.RequestBanner();
    EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 3);
    runSeconds(kFill);

    const auto banners = bannersOnScreen();
    ASSERT_EQ(banners.size(), 1u);
    const auto* marking = banners[0]->getComponentInChildren<rt::Text>();
    ASSERT_NE(marking, nullptr);
    EXPECT_NE(marking->text.find("ads-test-banner"), std::string::npos) << "the unit id comes from services.json";

    manager.OnCloseBanner();
    // No frame runs after the close, so the banner must already be inactive or marked for
    // destruction here.
    EXPECT_TRUE(bannersOnScreen().empty());
}

TEST_F(AdsTest, AnAdWhoseOwnerIsGoneBeforeItsFillShowsNothing) {
    startManager().RequestBanner();
    // The owner goes at once while the fill is still about a second away, so the fill falls due
    // with nobody holding the banner.
    world->destroy(AdsManager::instance->object());
    frames(1);
    runSeconds(kFill);
    EXPECT_TRUE(bannersOnScreen().empty());
}

TEST_F(AdsTest, AWatchedRewardedVideoLogsItsRewardAsksTheCoinStoreToPayAndLoadsTheNext) {
    const struct {
        rt::Reward reward;
        const char* line;
    } cases[] = {
        {{10.0, "coins"}, "HandleRewardedAdRewarded event received for 10 coins"},
        {{2.5, "gems"}, "HandleRewardedAdRewarded event received for 2.5 gems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh world in the same order as TearDown and SetUp. Without it the
        // "give" stored by the first case would still be in the preferences and the second would
        // pass without paying attention to its own reward.
        world.reset();
        rt::StaticFields::resetAll();
        world = makeWorld();
        rt::OfflineAdsSettings settings;
        settings.reward = c.reward;
        useSdk(settings);
        AdsManager& manager = startManager();
        runSeconds(kFill);
        // Drains the lines written so far, so that the comparison below sees only what the close
        // wrote.
        logLines();

        manager.ShowRewardedVideo();
        // Closing delivers the reward within this call; no frame is run before the results are
        // checked. True means that an ad was on the screen to close.
        ASSERT_TRUE(sdk().closeShownAd());
        EXPECT_EQ(logLines(), std::vector<std::string>{c.line});
        // The manager leaves the balances alone and only sets a flag for the store; a key written
        // here as well would pay the reward twice.
        for (const char* balance : {keys::coins, keys::Points, keys::TotalCoins}) {
            EXPECT_FALSE(world->prefs().hasKey(balance)) << balance;
        }
        EXPECT_EQ(world->prefs().getString(keys::GiveReward, "notgive"), "give");  // the store pays it
        EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), 2);
    }
}

TEST_F(AdsTest, AFailedLoadWritesItsMessageOnceAndIsNotRetried) {
    rt::OfflineAdsSettings settings;
    settings.failLoadsWith = "No fill";
    useSdk(settings);
    AdsManager& manager = startManager();
    runSeconds(kFill);
    // The interstitial's load fails too, but only the rewarded video's failure writes a line,
    // hence exactly one entry.
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"HandleRewardedAdFailedToLoad event received with message: No fill"});

    manager.ShowInterstitialAds();
    manager.ShowRewardedVideo();
    // Three fill times leave room for a delayed retry, which would raise the counts above 1.
    runSeconds(3 * kFill);
    EXPECT_FALSE(fullScreenAdShown());
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), 1);
}

TEST_F(AdsTest, ASecondControllerRemovesItselfAndTheFirstStaysTheInstance) {
    ASSERT_TRUE(world->loadSceneNow("ads_manager"));
    frames(1);
    um_AdsController* first = um_AdsController::Instance.get();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(world->loadSceneNow("ads_second"));
    frames(1);
    EXPECT_EQ(um_AdsController::Instance.get(), first);
    EXPECT_EQ(world->find("Second Ads"), nullptr);
    // A registered reference reads as the name of the object it points to; both managers sit on
    // the object "Ads".
    EXPECT_EQ(rt::StaticFields::get("um_AdsController.Instance"), "Ads");
    EXPECT_EQ(rt::StaticFields::get("AdsManager.instance"), "Ads");

    rt::StaticFields::resetAll();
    EXPECT_FALSE(um_AdsController::Instance);
    EXPECT_FALSE(AdsManager::instance);
}

TEST_F(AdsTest, TheDriverClosesTheAdOnTheScreen) {
    std::istringstream script(
        "scene ads_manager\n"
        "wait 1.1\n"
        "call AdsManager.ShowRewardedVideo\n"
        "ad close\n"
        "ad close\n"
        "ad open\n");
    std::ostringstream out, err;
    automation::ScriptDriver driver(*world, out, err, kFrame);
    EXPECT_EQ(driver.runScript(script), 1);
    EXPECT_NE(err.str().find("script line 6: ad takes close"), std::string::npos) << err.str();

    std::istringstream answers(out.str());
    std::vector<nlohmann::json> closed;
    // Every output line is parsed, and one without "closed" would add a null, so the comparison
    // also proves that only the two closes answered.
    for (std::string line; std::getline(answers, line);) closed.push_back(nlohmann::json::parse(line)["closed"]);
    EXPECT_EQ(closed, (std::vector<nlohmann::json>{true, false}));
    EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), 2);
}

}  // namespace

namespace {

// What a level's clocks read: the game clock and the time scale, the start countdown and the
// level countdown of a car level, the elapsed-time label's counter of a bike level, the minutes
// countdown of a coin-store level (in seconds).
struct LevelClocks {
    double gameTime;
    float timeScale, startCountdown, levelCountdown, elapsed, minutesCountdown;
    // Compared exactly, without tolerance: a clock that moves by even one frame during the ad must
    // fail the test.
    bool operator==(const LevelClocks&) const = default;
};

class AdPauseTest : public AdsTest {
protected:
    // A clock whose component the scene lacks reads 0 both before and after, so one comparison
    // serves all scenes. The level countdown is static and is read whatever the scene holds.
    LevelClocks clocks() const {
        const auto* countdown = world->findObjectOfType<CountDown>(true);
        const auto* panels = world->findObjectOfType<CanvesHandling>(true);
        const auto* minutes = world->findObjectOfType<TimeCounter>(true);
        return {world->time().time,
                world->time().timeScale,
                countdown ? countdown->timeLeft : 0.0f,
                TimerScript::timeLeft,
                panels ? panels->TimeIs : 0.0f,
                minutes ? minutes->Minutes * 60 + minutes->Seconds : 0.0f};
    }
};

TEST_F(AdPauseTest, AFullScreenAdPausesEveryClockAndTheSoundsAndAllGoesOnAsItWasWhenItCloses) {
    constexpr float kAdSeconds = 20;
    // "GamePlay" and "Gameplay" are different scenes that differ only in case, so the branches
    // below must compare names exactly.
    for (const char* scene : {"GamePlay", "CarStuntGame", "Gameplay"}) {
        SCOPED_TRACE(scene);
        // This builds a new world, so it has to come before useSdk, whose SDK belongs to the
        // current world.
        useShippedAssets();
        useSdk({.fillSeconds = 0, .closeSeconds = kAdSeconds});
        // The test makes and holds this ad itself. With no fill delay it is ready after one frame,
        // before the level loads, so it can cover the level from its start.
        auto ad = sdk().createInterstitial("level-start");
        ad->loadAd({});
        frames(1);
        ASSERT_TRUE(ad->isLoaded());
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(1);
        world->time().timeScale = 0.5f;  // whatever the game had set stays set
        const LevelClocks before = clocks();

        ad->show();  // the start of the level is covered
        // About 1140 frames, 19 of the ad's 20 seconds, pass with the ad still up.
        frames(static_cast<int>((kAdSeconds - 1) / kFrame));
        ASSERT_TRUE(fullScreenAdShown());
        EXPECT_EQ(clocks(), before);
        // Two separate flags: the ad pauses the audio system, while listenerPaused belongs to the
        // game and must not be changed by the ad.
        EXPECT_TRUE(world->audio().paused());
        EXPECT_FALSE(world->audio().listenerPaused) << "the game's own pause is left as it was";

        // The ad uses up its last second and about half a second of play follows, roughly 0.25 s
        // of game time at scale 0.5, well inside the limits of one second below.
        frames(static_cast<int>(1.5f / kFrame));
        EXPECT_FALSE(fullScreenAdShown()) << "it closed by itself";
        EXPECT_FALSE(world->audio().paused());
        const LevelClocks after = clocks();
        EXPECT_EQ(after.timeScale, 0.5f);
        EXPECT_LT(after.gameTime - before.gameTime, 1.0) << "the time left is all there";
        EXPECT_GT(after.gameTime, before.gameTime) << "and runs again";
        if (std::string(scene) == "GamePlay") {
            EXPECT_GT(after.startCountdown, before.startCountdown - 1.0f);
            EXPECT_EQ(after.levelCountdown, before.levelCountdown) << "still held by the start countdown";
        } else if (std::string(scene) == "Gameplay") {
            EXPECT_GT(before.minutesCountdown, 0.0f) << "the level's countdown is running";
            EXPECT_GE(after.minutesCountdown, before.minutesCountdown - 1.0f) << "a second at most after the close";
        } else {
            EXPECT_GT(after.elapsed, before.elapsed);
            EXPECT_LT(after.elapsed, before.elapsed + 1.0f);
        }
    }
}

TEST_F(AdPauseTest, ThePlaceholderCountsDownToClosingByItself) {
    useSdk({.fillSeconds = 0, .closeSeconds = 12});
    auto ad = sdk().createRewarded("video");
    ad->loadAd({});
    frames(1);
    ad->show();
    // Looks the label up on each call, because it disappears with the ad; "(none)" then gives a
    // readable mismatch instead of a null access.
    const auto countdown = [this] {
        const rt::SceneObject* label = world->find(placeholder::kCountdownName);
        return label ? label->getComponent<rt::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(countdown(), "Closes in 12");
    // The label rounds up: after 2.5 s, 9.5 s remain and it reads 10. After 9.4 s more, 0.1 s
    // remains and it reads 1; the final 0.2 s passes the 12 s limit and the ad closes.
    frames(static_cast<int>(2.5f / kFrame));
    EXPECT_EQ(countdown(), "Closes in 10");
    frames(static_cast<int>(9.4f / kFrame));
    EXPECT_EQ(countdown(), "Closes in 1");
    frames(static_cast<int>(0.2f / kFrame));
    EXPECT_FALSE(fullScreenAdShown());
}

}  // namespace

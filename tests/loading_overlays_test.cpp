// The loading overlays and the typed text: how long each overlay stays, the sound it mutes, the
// interstitials they show, the bar's snap to full, and the typing steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelsel_kit.h"
#include "platform/ads/OfflineAds.h"
#include "platform/render/Animator.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedText.h"

namespace {

class LoadingOverlays : public LevelScreenTest {
protected:
    int interstitialsShown() {
        return dynamic_cast<rt::OfflineAds&>(world->services().ads()).shows(rt::AdFormat::Interstitial);
    }
    float volume() const { return world->audio().listenerVolume; }
};

TEST_F(LoadingOverlays, TheSceneStaysSilentForTheFadeInTimeThenPlaysAtFullVolume) {
    world->time().timeScale = 0.0f;  // left paused by the scene before
    ASSERT_TRUE(world->loadSceneNow("levelsel_loading"));
    frames(1);
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(world->time().timeScale, 1.0f);

    runSeconds(1.45f);  // fadeInTime is 1.5 s
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_TRUE(named("LoadingOverlay").activeSelf());
    runSeconds(0.1f);
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_FALSE(named("LoadingOverlay").activeSelf());
}

TEST_F(LoadingOverlays, TheGlobalAudioSwitchInTheSameSceneWinsOverTheMute) {
    ASSERT_TRUE(world->loadSceneNow("levelsel_loading_setoff"));
    frames(1);
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_TRUE(named("LoadingOverlay").activeSelf()) << "the overlay still stays its time";
}

TEST_F(LoadingOverlays, TheAdOverlayShowsOneInterstitialFourSecondsAfterItStarts) {
    ASSERT_TRUE(world->loadSceneNow("levelsel_offloading"));  // the interstitial is ready after 1 s
    frames(1);
    runSeconds(3.95f);
    EXPECT_EQ(interstitialsShown(), 0);
    EXPECT_TRUE(named("AdLoading").activeSelf());
    runSeconds(0.1f);
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FALSE(named("AdLoading").activeSelf());

    runSeconds(10.0f);  // the ad closes by itself and a fresh one loads
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(LoadingOverlays, TheBarSnapsToFullFromNinetyFivePercentAndItsAnimationStops) {
    const struct {
        float fill;
        float after;
        bool animating;
    } cases[] = {
        {0.5f, 0.5f, true},
        {0.95f, 0.95f, true},  // 0.95f is just below 0.95
        {0.9500001f, 1.0f, false},
        {1.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        world = makeWorld();
        ASSERT_TRUE(world->loadSceneNow("levelsel_bar"));
        frames(1);
        rt::SceneObject& bar = named("LoadingBar");
        bar.getComponent<rt::Image>()->setFillAmount(c.fill);
        frames(30);
        EXPECT_EQ(bar.getComponent<rt::Image>()->fillAmount(), c.after);
        EXPECT_EQ(bar.getComponent<rt::Animator>()->enabled(), c.animating);
    }
}

TEST_F(LoadingOverlays, TheMenusBarFillsByItsAnimationUntilItSnapsFull) {
    useShippedAssets();
    ASSERT_TRUE(world->loadSceneNow("MainMenu"));
    frames(1);
    rt::SceneObject* bar = &named("Bar");
    named("Loading").setActive(true);  // as a level press shows it
    frames(1);
    runSeconds(1.4f);  // halfway through its 2.8 s
    EXPECT_NEAR(bar->getComponent<rt::Image>()->fillAmount(), 0.5f, 0.03f);
    EXPECT_TRUE(bar->getComponent<rt::Animator>()->enabled());
    runSeconds(1.3f);
    EXPECT_EQ(bar->getComponent<rt::Image>()->fillAmount(), 1.0f);
    EXPECT_FALSE(bar->getComponent<rt::Animator>()->enabled());
}

TEST_F(LoadingOverlays, TheBarShowsAnInterstitialWhenItStarts) {
    ASSERT_TRUE(world->loadSceneNow("levelsel_ads"));
    frames(1);
    runSeconds(1.1f);  // the ads manager, kept across loads, has its interstitial ready
    ASSERT_TRUE(world->loadSceneNow("levelsel_bar"));
    frames(1);
    EXPECT_EQ(interstitialsShown(), 1);
    runSeconds(1.0f);
    EXPECT_EQ(interstitialsShown(), 1);
}

// --- AnimatedText ---

struct Typed {
    std::string text;
    double at;
};

class TypedText : public LevelScreenTest {
protected:
    // An exact binary fraction, so that game time adds up without rounding.
    static constexpr float kStep = 1.0f / 1024.0f;

    // Every text the label showed in `seconds`, with the game time it first showed.
    std::vector<Typed> type(const std::string& entry, float seconds) {
        EXPECT_TRUE(world->loadSceneNow("levelsel_typing"));
        world->findObjectOfType<AnimatedText>()->MissionStateMent[0] = entry;
        const rt::Text& label = *named("Mission").getComponent<rt::Text>();
        std::vector<Typed> shown;
        std::string last = label.text;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world->frame(kStep);
            if (label.text != last) shown.push_back({last = label.text, world->time().time});
        }
        return shown;
    }
    static std::vector<std::string> texts(const std::vector<Typed>& shown) {
        std::vector<std::string> out;
        for (const auto& s : shown) out.push_back(s.text);
        return out;
    }
};

TEST_F(TypedText, ATenCharacterTextIsFullyShownElevenStepsAfterStart) {
    const std::vector<Typed> shown = type("ABCDEFGHIJ", 1.0f);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.front().text, "");
    EXPECT_EQ(shown.back().text, "ABCDEFGHIJ");
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].text, std::string("ABCDEFGHIJ").substr(0, i));
    EXPECT_GE(shown.front().at, 0.03);
    EXPECT_LT(shown.front().at, 0.03 + 2 * kStep);
    EXPECT_GE(shown.back().at, 0.33);
    EXPECT_LT(shown.back().at, 0.34);
    EXPECT_EQ(world->findObjectOfType<AnimatedText>()->CharterIndex, 11) << "nothing changes once all is shown";
}

TEST_F(TypedText, EachStepShowsOneMoreWholeCharacter) {
    const struct {
        const char* entry;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {""}}, {"h\xc3\xa9!", {"", "h", "h\xc3\xa9", "h\xc3\xa9!"}},  // é is two bytes of UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        world = makeWorld();
        EXPECT_EQ(texts(type(c.entry, 0.5f)), c.shown);
    }
}

}  // namespace

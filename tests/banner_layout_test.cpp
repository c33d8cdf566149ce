// A banner on the screen takes its strip for itself: every shipped screen is laid out in the rest,
// so nothing of the game is under the banner and every button is still pressed where it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/OfflineAds.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"

namespace {

// The hit test gets the same finger size before and after the banner appears, so a button that
// stops answering does so because of the layout.
constexpr float kTouchSize = 48;

// A screen: a scene, the buttons pressed to reach it, and the dialog or panel then shown on it
// ("" for none; only its buttons are pressed, the screen under it is covered).
struct Screen {
    const char* scene;
    // Pressed in this order with a frame after each, so a later name may be a button that an
    // earlier press brings up.
    std::vector<const char*> presses;
    // Tested by its first character, so no panel has to be an empty string and never a null
    // pointer.
    const char* panel = "";
};

class BannerLayoutTest : public TestWorld {
protected:
    // Besides running before each test, this is called again by the layout test for every screen
    // and position, so whatever a screen needs has to be set up here.
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
        // With no fill delay the banner can be up after the one frame that showBanner runs.
        world->services().setAds(std::make_unique<rt::OfflineAds>(*world, rt::OfflineAdsSettings{.fillSeconds = 0}));
    }

    void showBanner(rt::AdPosition position) {
        banner_ = world->services().ads().createBanner("banner", rt::AdSize::SmartBanner, position);
        banner_->loadAd({});
        banner_->show();
        // The reserved strip and the new layout are read only after this frame.
        frames(1);
    }
    void open(const Screen& screen) {
        ASSERT_TRUE(world->loadSceneNow(screen.scene));
        frames(150);  // past the splash and the intro shots
        for (const char* press : screen.presses) {
            rt::SceneObject* button = named(press);
            // The lookup is checked before the click, so a name that is not found fails with that
            // name in the message.
            ASSERT_TRUE(button && button->getComponent<rt::Button>()->click()) << press;
            frames(1);
        }
        if (*screen.panel) {
            rt::SceneObject* panel = named(screen.panel);
            ASSERT_NE(panel, nullptr) << screen.panel;
            // The dialog is switched on directly, without playing the level to the point where the
            // game would show it.
            panel->setActive(true);
            // A panel kept at almost zero scale would stay invisible though active, so it is
            // brought to full size.
            if (panel->transform().localScale().x < 0.01f) panel->transform().setLocalScale(rt::Vec3(1));
        }
    }

    // Climbs to the topmost parent, because the flag that lets a canvas cover the reserved strip
    // is read from the root.
    static bool isAdsOwn(const rt::SceneObject& object) {
        const rt::SceneObject* root = &object;
        while (root->parent()) root = root->parent();
        const auto* canvas = root->getComponent<rt::Canvas>();
        return canvas && canvas->overReservedEdges;
    }
    // The panel counts as being within itself. The walk ends at the root, so an object elsewhere
    // in the scene gives false.
    static bool within(const rt::SceneObject& object, const rt::SceneObject* panel) {
        for (const rt::SceneObject* o = &object; o; o = o->parent()) {
            if (o == panel) return true;
        }
        return false;
    }

    // Kept after showBanner returns so that a test can hide, show again or destroy the same
    // banner.
    std::shared_ptr<rt::BannerView> banner_;
};

// Each of the 26 screens is set up afresh for both positions, 52 rounds in all. A round notes
// which buttons answer without a banner, shows it, then checks the strip and presses the same
// buttons at their new places.
TEST_F(BannerLayoutTest, NothingOfAnyScreenIsUnderTheBannerAndEveryButtonIsPressedWhereItShows) {
    const Screen screens[] = {
        {"MainMenu", {}},
        {"MainMenu", {"Play"}},
        {"MainMenu", {"Play", "Env01"}},
        {"MainMenu", {"Play", "Env02"}},
        {"MainMenu", {"Play", "LevelMode"}},
        {"MainMenu", {"Garage"}},
        {"MainMenu", {"Credits"}},
        {"MainMenu", {"Quit"}},
        {"CarStuntGame", {}},
        {"CarStuntGame", {"Pause Button"}},
        {"CarStuntGame", {}, "LevelFail"},
        {"CarStuntGame", {}, "LevelComplete"},
        {"GamePlay", {}},
        {"GamePlay", {"Pause Button"}},
        {"GamePlay", {}, "LevelFail"},
        {"GamePlay", {}, "LevelComplete"},
        {"Vehical SelectionExport", {}},
        {"Vehical SelectionExport", {}, "Buy Dialog"},
        {"Vehical SelectionExport", {}, "Quit Panel"},
        {"VehicleSelection", {}},
        {"VehicleSelection", {}, "Unlock Dialog"},
        {"VehicleSelection", {}, "Not Enough Dialog"},
        {"Levelselection", {}},
        {"Gameplay", {}},
        {"Gameplay", {}, "Complete Panel"},
        {"Gameplay", {}, "Time Up Panel"},
    };
    for (const rt::AdPosition position : {rt::AdPosition::Top, rt::AdPosition::Bottom}) {
        const bool top = position == rt::AdPosition::Top;
        for (const Screen& screen : screens) {
            std::string trace = screen.scene;
            for (const char* press : screen.presses) trace += std::string(" > ") + press;
            SCOPED_TRACE(trace + " / " + screen.panel + (top ? " / top" : " / bottom"));
            // Static fields live outside the world, so without this reset a value left by one
            // screen could change the next.
            rt::StaticFields::resetAll();
            SetUp();
            open(screen);
            // The buttons a finger on their centre presses on the whole screen (a lock mark drawn
            // over a locked level, a dialog over its screen, take the touch on purpose).
            const rt::SceneObject* panel = *screen.panel ? named(screen.panel) : nullptr;
            // These pointers are compared again after the banner is up, so the scene must not be
            // reloaded in between.
            std::vector<const rt::Button*> pressable;
            for (const rt::UiElement& element : rt::collectUiElements(*world)) {
                const rt::Button* button = element.object->getComponent<rt::Button>();
                if (!button || !element.placement.shown() || (panel && !within(*element.object, panel))) continue;
                if (rt::buttonAt(rt::collectUiElements(*world), element.placement.rect.centre(), kTouchSize) == button)
                    pressable.push_back(button);
            }
            // Without this check a screen that failed to open would pass, as the press loop below
            // would have nothing to test.
            EXPECT_FALSE(pressable.empty()) << "a screen with buttons";

            showBanner(position);
            ASSERT_TRUE(world->find(rt::placeholder::kBannerName)) << "the banner is up";
            const float height = world->screenSize().y;
            // Screen y grows upwards. If the banner took 0.1 of a screen 1000 high, the edge would
            // be at 900 for the top and at 100 for the bottom.
            const float stripEdge =
                (top ? 1 - rt::placeholder::kBannerHeight : rt::placeholder::kBannerHeight) * height;
            // Collected anew, since the rectangles gathered before the banner are out of date.
            const std::vector<rt::UiElement> ui = rt::collectUiElements(*world);
            for (const rt::UiElement& element : ui) {
                if (isAdsOwn(*element.object) || !element.placement.shown()) continue;
                const rt::Rect& rect = element.placement.rect;
                // Half a unit of slack keeps rounding in the layout from failing an element that
                // just touches the edge.
                const bool clear = top ? rect.max.y <= stripEdge + 0.5f : rect.min.y >= stripEdge - 0.5f;
                EXPECT_TRUE(clear) << element.object->name() << " reaches under the banner";
            }
            for (const rt::Button* button : pressable) {
                // The centre is computed again because the button may have moved with the layout.
                const rt::Vec2 centre = rt::placementOf(button->object()).rect.centre();
                const rt::Button* pressed = rt::buttonAt(ui, centre, kTouchSize);
                EXPECT_EQ(pressed, button) << button->object().name() << ": its centre presses "
                                           << (pressed ? pressed->object().name() : "nothing");
            }
        }
    }
}

TEST_F(BannerLayoutTest, TheStripIsGivenBackWhenTheBannerGoes) {
    showBanner(rt::AdPosition::Top);
    // Only the edge the banner stands on is reserved; the other stays at zero.
    EXPECT_EQ(world->reservedEdges(), (rt::ScreenEdges{rt::placeholder::kBannerHeight, 0}));
    banner_->hide();
    frames(1);
    EXPECT_EQ(world->reservedEdges(), rt::ScreenEdges{});
    // The same banner is shown again without another load, and the strip has to be taken again.
    banner_->show();
    frames(1);
    EXPECT_EQ(world->reservedEdges().top, rt::placeholder::kBannerHeight);
    banner_->destroy();
    frames(1);
    EXPECT_EQ(world->reservedEdges(), rt::ScreenEdges{});
}

}  // namespace

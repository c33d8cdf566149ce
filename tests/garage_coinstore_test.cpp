// The coin-store family's vehicle screen: stepping without wrap, prices of unbought vehicles,
// purchases from "coins", the play press count and the one-off reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/vehicle_selection_controller.h"

namespace {

// Calls the screen's button handlers directly and checks what they leave behind: active objects,
// label texts, saved preferences and click sounds. openScreen loads the scene anew and takes a new
// screen pointer, so preferences meant to be there at the start are set before it, and calling it
// a second time acts as a later visit.
class CoinStoreTest : public TestWorld {
protected:
    void openScreen() {
        ASSERT_TRUE(world->loadSceneNow("garage_coinstore"));
        frames(1);
        screen = world->findObjectOfType<vehicle_selection_controller>();
        ASSERT_NE(screen, nullptr);
        // Sounds made while loading are dropped, so clicks counts from the open screen on.
        world->audio().clearEvents();
        logLines();
    }
    bool shown(const std::string& name) const { return named(name)->activeInHierarchy(); }
    std::string text(const std::string& name) const { return named(name)->getComponent<rt::Text>()->text; }
    std::vector<bool> shownSet(const std::string& prefix) const {
        return {shown(prefix + "0"), shown(prefix + "1"), shown(prefix + "2")};
    }
    int clicks() const {
        int n = 0;
        for (const auto& e : world->audio().events()) n += e.kind == rt::AudioEvent::Kind::OneShot;
        return n;
    }
    rt::PreferenceStore& prefs() { return world->prefs(); }

    vehicle_selection_controller* screen = nullptr;
};

TEST_F(CoinStoreTest, FreshInstallPlaysVehicleZeroAtOnce) {
    openScreen();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(text("CarPrice"), "");
    EXPECT_EQ(text("Coins"), "0");
    // Vehicle 0 needs no purchase, so play goes straight to loading. The counter has no saved
    // value yet and goes to 1.
    screen->onPlay();
    EXPECT_TRUE(shown("Loading"));
    EXPECT_FALSE(shown("UnlockDialog"));
    EXPECT_EQ(prefs().getInt("vehicle_id", -1), 0);
    EXPECT_EQ(prefs().getInt("play_click_count", -1), 1);
    EXPECT_EQ(clicks(), 1);
    frames(1);
    EXPECT_TRUE(loadAsked("Levelselection"));
}

TEST_F(CoinStoreTest, SteppingShowsThePricesOfUnboughtVehiclesAndStopsAtBothEnds) {
    openScreen();
    screen->onPreviousVehicle();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{true, false, false}));
    screen->onNextVehicle();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shownSet("Badge"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(text("CarPrice"), "2000");
    screen->onNextVehicle();
    // The screen is already at vehicle 2 here and must stay there, not wrap to 0.
    screen->onNextVehicle();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shownSet("Badge"), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(text("CarPrice"), "4000");
    screen->onPreviousVehicle();
    screen->onPreviousVehicle();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownSet("Badge"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(text("CarPrice"), "");
    // Six handler calls give six clicks, the two that could not step included.
    EXPECT_EQ(clicks(), 6);
}

TEST_F(CoinStoreTest, PlayOnAnUnboughtVehicleOffersItAndStillCountsThePress) {
    prefs().setInt("play_click_count", 7);
    openScreen();
    screen->onNextVehicle();
    screen->onNextVehicle();
    screen->onPlay();
    EXPECT_TRUE(shown("UnlockDialog"));
    EXPECT_FALSE(shown("Loading"));
    // The vehicle is stored as chosen even though it is not bought and the level screen is not
    // asked for.
    EXPECT_EQ(prefs().getInt("vehicle_id", -1), 2);
    EXPECT_EQ(prefs().getInt("play_click_count", -1), 8);
    frames(1);
    EXPECT_FALSE(loadAsked("Levelselection"));
}

TEST_F(CoinStoreTest, PurchaseNeedsAtLeastThePrice) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case& c : {Case{1999, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.balance);
        // The fixture is renewed by hand for each balance, so a purchase in one case does not
        // reach the next. The test framework also calls SetUp before the body and TearDown after
        // it, so both have to bear being called again.
        SetUp();
        prefs().setInt("coins", c.balance);
        openScreen();
        screen->onNextVehicle();
        screen->onPlay();
        screen->onYes();
        // 2000 - 2000 leaves 0; at 1999, one coin short, the balance stays whole.
        const int left = c.bought ? 0 : c.balance;
        EXPECT_EQ(prefs().getInt("coins", -1), left);
        EXPECT_EQ(text("Coins"), std::to_string(left));
        EXPECT_EQ(prefs().getString("car1", "unbought"), c.bought ? "bought" : "unbought");
        EXPECT_EQ(shown("NotEnoughDialog"), !c.bought);
        EXPECT_FALSE(shown("UnlockDialog"));
        EXPECT_EQ(shown("Badge1"), !c.bought);
        EXPECT_EQ(text("CarPrice"), c.bought ? "" : "2000");
        TearDown();
    }
}

TEST_F(CoinStoreTest, BoughtVehicleShowsNoPriceOnALaterVisitAndPlaysDirectly) {
    prefs().setInt("coins", 4500);
    openScreen();
    screen->onNextVehicle();
    screen->onNextVehicle();
    // Yes buys the vehicle on show without the dialog being opened first: 4500 - 4000 leaves 500.
    screen->onYes();
    EXPECT_EQ(prefs().getString("car2", ""), "bought");
    EXPECT_EQ(prefs().getInt("coins", -1), 500);
    // Owned now: no buy dialog, and a "Yes" however it comes pays nothing again.
    screen->onBuyCar();
    EXPECT_FALSE(shown("UnlockDialog"));
    screen->onYes();
    EXPECT_EQ(prefs().getInt("coins", -1), 500);

    // The new visit has to find ownership in the preferences: vehicle 2 shows no price while
    // vehicle 1 still costs 2000, and the view starts at vehicle 0 again.
    openScreen();
    EXPECT_EQ(shownSet("Vehicle"), (std::vector<bool>{true, false, false}));
    screen->onNextVehicle();
    EXPECT_EQ(text("CarPrice"), "2000");
    screen->onNextVehicle();
    EXPECT_FALSE(shown("Badge2"));
    EXPECT_EQ(text("CarPrice"), "");
    screen->onPlay();
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(prefs().getInt("vehicle_id", -1), 2);
    frames(1);
    EXPECT_TRUE(loadAsked("Levelselection"));
}

TEST_F(CoinStoreTest, RewardAddsTwoHundredCoinsOnceWithinAFrame) {
    prefs().setInt("coins", 50);
    openScreen();
    frames(3);
    EXPECT_EQ(prefs().getInt("coins", -1), 50);
    // The running screen notices the flag on its next frame and sets it to notgive, which keeps
    // the ten frames below from paying again: 50 + 200 stays 250.
    prefs().setString("GiveReward", "give");
    frames(1);
    EXPECT_EQ(prefs().getInt("coins", -1), 250);
    EXPECT_EQ(text("Coins"), "250");
    EXPECT_EQ(prefs().getString("GiveReward", ""), "notgive");
    frames(10);
    EXPECT_EQ(prefs().getInt("coins", -1), 250);
}

TEST_F(CoinStoreTest, DialogButtonsAndBackEachClick) {
    openScreen();
    screen->onBuyCar();
    EXPECT_FALSE(shown("UnlockDialog")) << "vehicle 0 is not for sale";
    screen->onNextVehicle();
    screen->onBuyCar();
    EXPECT_TRUE(shown("UnlockDialog"));
    screen->onNo();
    EXPECT_FALSE(shown("UnlockDialog"));
    // Shown by hand in place of a failed purchase, so the click count holds just the handlers
    // called here.
    named("NotEnoughDialog")->setActive(true);
    screen->onCancel();
    EXPECT_FALSE(shown("NotEnoughDialog"));
    screen->onBack();
    EXPECT_TRUE(shown("Loading"));
    // Six calls, six clicks: the buy press on vehicle 0 sounds even though it opens nothing.
    EXPECT_EQ(clicks(), 6);
    frames(1);
    EXPECT_TRUE(loadAsked("MainMenu"));
}

}  // namespace

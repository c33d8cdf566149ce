// The garage of the garage family: browsing with wrap-around, the locked display and its price
// count-up, purchases against the game manager's coins, the choice handed to the gameplay scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "audio/SetOffAllAudio.h"
#include "persistence/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/VehicleSelectionController.h"

namespace {

// These five rise and fall together with the lock. The play button is left out because its state
// is the opposite, and expectLocked tests it separately.
const std::vector<std::string> kLockedDisplay = {"LockImage", "VehiclePrice", "BuyButton", "PriceCaption", "MoneyIcon"};

class GarageTest : public TestWorld {
protected:
    // Returns void because GoogleTest's ASSERT_ macros can only leave a void function. The audio
    // events are cleared last, so sounds made while the scene opens never count towards clicks().
    void openGarage() {
        ASSERT_TRUE(world->loadSceneNow("garage_vehicles"));
        frames(1);
        // Read after the first frame, so the two-second refresh is timed from a garage that is
        // already running.
        openedAt = world->time().time;
        garage = world->findObjectOfType<VehicleSelectionController>();
        ASSERT_NE(garage, nullptr);
        world->audio().clearEvents();
        logLines();
    }
    // A child of a hidden parent counts as hidden. The name must exist in the scene, since the
    // result of named() is used without a null test.
    bool shown(const std::string& name) const { return named(name)->activeInHierarchy(); }
    std::string text(const std::string& name) const { return named(name)->getComponent<rt::Text>()->text; }
    // Collecting indices lets one comparison show both that the right model is visible and that
    // the other four are not.
    std::vector<int> shownModels() const {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            if (shown("Model" + std::to_string(i))) out.push_back(i);
        }
        return out;
    }
    int count(rt::AudioEvent::Kind kind, const std::string& object) const {
        int n = 0;
        // Each comparison yields 0 or 1, so the sum is the number of matching events.
        for (const auto& e : world->audio().events()) n += e.kind == kind && e.object == object;
        return n;
    }
    int clicks() const { return count(rt::AudioEvent::Kind::OneShot, "Sound Manager"); }
    void expectLocked(bool locked) {
        for (const auto& name : kLockedDisplay) EXPECT_EQ(shown(name), locked) << name;
        EXPECT_EQ(shown("PlayButton"), !locked);
    }

    VehicleSelectionController* garage = nullptr;
    double openedAt = 0.0;
};

// The steps run 0, 4, 0, 1, 2, 1, which crosses the wrap in both directions. Five steps must give
// five clicks, the wrapping ones included.
TEST_F(GarageTest, BrowsingWrapsAroundFiveModelsAndClicksEachStep) {
    openGarage();
    garage->Previous();
    EXPECT_EQ(shownModels(), std::vector<int>{4});
    garage->Next();
    EXPECT_EQ(shownModels(), std::vector<int>{0});
    garage->Next();
    garage->Next();
    EXPECT_EQ(shownModels(), std::vector<int>{2});
    garage->Previous();
    EXPECT_EQ(shownModels(), std::vector<int>{1});
    EXPECT_EQ(clicks(), 5);
}

// No preference is written first, so the catalogue alone makes vehicle 0 owned and vehicle 1
// locked. Stepping back proves that the lock display is also taken down again.
TEST_F(GarageTest, OwnedVehicleShowsOnlyPlayAndLockedOneShowsItsPriceAndBuy) {
    openGarage();
    expectLocked(false);
    garage->Next();
    expectLocked(true);
    garage->Previous();
    expectLocked(false);
}

TEST_F(GarageTest, PriceCountsUpByHundredAFrameAndIsRefreshedOnceAfterTwoSeconds) {
    openGarage();
    garage->Next();  // price 1000 from the catalogue
    // Frame 1 shows 100 and frame 10 shows 1000. Frames 11 and 12 check that the label then holds
    // instead of running past the price.
    for (int frame = 1; frame <= 12; ++frame) {
        frames(1);
        EXPECT_EQ(text("VehiclePrice"), std::to_string(std::min(frame, 10) * 100)) << "frame " << frame;
    }
    // The refresh 2 s after opening starts a second count-up; later nothing resets it.
    double restartedAfter = -1.0;
    // A label back at 100 is the first step of a new count-up, as the old one has stayed at 1000.
    // If none comes within 300 frames, the -1 remains and fails the lower bound below.
    for (int frame = 0; frame < 300 && restartedAfter < 0.0; ++frame) {
        frames(1);
        if (text("VehiclePrice") == "100") restartedAfter = world->time().time - openedAt;
    }
    // The small tolerance absorbs rounding in the summed frame times. The upper bound allows two
    // frames for the refresh to fall due and its first step to show.
    EXPECT_GE(restartedAfter, 2.0 - 1e-6);
    EXPECT_LT(restartedAfter, 2.0 + 2 * kFrame);
    frames(300);
    EXPECT_EQ(text("VehiclePrice"), "1000");
}

// Browsing on while a price counts up: the label counts to the price of the vehicle shown.
TEST_F(GarageTest, BrowsingOnDuringACountUpShowsTheChosenVehiclesPrice) {
    // At 100 a frame, the first case presses again when the label stands at 300, and the last
    // waits 12 frames, two more than 1000 needs.
    const struct {
        int presses;  // of Next, this many frames apart
        int framesBetween;
        const char* price;
    } cases[] = {
        {2, 3, "1500"},   // 1000, then 1500 three frames in
        {3, 1, "2000"},   // 1000, 1500, then 2000
        {2, 12, "1500"},  // the first count-up had ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // GoogleTest has already run SetUp once before the body and runs TearDown after it, so
        // both must bear being called again for each case.
        SetUp();
        openGarage();
        for (int i = 0; i < c.presses; ++i) {
            garage->Next();
            frames(c.framesBetween);
        }
        // The dearest case, 2000, needs 20 frames at 100 each, so 25 let every count-up end.
        frames(25);
        EXPECT_EQ(text("VehiclePrice"), c.price);
        TearDown();
    }
}

struct PurchaseCase {
    int balance;
    bool bought;
    int balanceAfter;
};

TEST_F(GarageTest, PurchaseNeedsMoreCoinsThanThePrice) {
    // The two balances sit on either side of the limit: 1000 equals the price and is refused, 1001
    // buys and leaves 1.
    for (const PurchaseCase& c : {PurchaseCase{1000, false, 1000}, PurchaseCase{1001, true, 1}}) {
        SCOPED_TRACE(c.balance);
        SetUp();
        // Stored before the scene opens, because the balance is loaded from this key.
        world->prefs().setInt("Points", c.balance);
        openGarage();
        garage->Next();  // ID 3, price 1000
        garage->OnBuy();
        EXPECT_TRUE(shown("BuyDialog"));
        // Drops the click of OnBuy, so the single click expected below belongs to OnBuyYes.
        world->audio().clearEvents();
        garage->OnBuyYes();
        frames(1);

        EXPECT_EQ(GameManager::Instance()->Coins(), c.balanceAfter);
        EXPECT_EQ(world->prefs().getInt("Points", -1), c.balanceAfter);
        EXPECT_EQ(world->prefs().hasKey("_VehicleType3"), c.bought);
        // A stored price of 0 marks the vehicle as owned. A refusal writes no key, so the default
        // of 1000 comes back.
        EXPECT_EQ(world->prefs().getInt("_VehicleType3", 1000), c.bought ? 0 : 1000);
        // The mirror key is numbered by display position, the key above by catalogue ID: position
        // 1 holds ID 3. The mirror exists even after a refusal and then carries the full price.
        EXPECT_EQ(world->prefs().getInt("Vehicle1", -1), c.bought ? 0 : 1000);
        EXPECT_EQ(shown("BuyDialog"), !c.bought);
        expectLocked(!c.bought);
        EXPECT_EQ(text("TotalCoins"), std::to_string(c.balanceAfter));
        // The camera's extra sound marks a completed purchase, while the click is heard either
        // way.
        EXPECT_EQ(count(rt::AudioEvent::Kind::OneShot, "Main Camera"), c.bought ? 1 : 0);
        EXPECT_EQ(clicks(), 1);
        TearDown();
    }
}

TEST_F(GarageTest, ReopenedGarageShowsTheReducedBalanceAndTheVehicleUnlocked) {
    world->prefs().setInt("Points", 1001);
    openGarage();
    garage->Next();
    // Confirming without OnBuy first still buys the vehicle on display, leaving a balance of 1.
    garage->OnBuyYes();
    frames(1);
    // Coins earned elsewhere go straight to the key; the reopened garage reloads them.
    world->prefs().setInt("Points", 51);
    openGarage();
    EXPECT_EQ(shownModels(), std::vector<int>{0});
    EXPECT_EQ(text("TotalCoins"), "51");
    garage->Next();
    expectLocked(false);
    garage->Next();  // ID 5, never bought
    expectLocked(true);
}

TEST_F(GarageTest, PlayStoresTheShownVehicleAndLeavesForTheMenuFiveSecondsLater) {
    openGarage();
    garage->Next();
    garage->Next();
    world->audio().clearEvents();
    garage->OnPlay();
    // The stored number is the display position, 2 after two steps, not the catalogue ID 5.
    EXPECT_EQ(world->prefs().getInt("VehicleNumber", -1), 2);
    EXPECT_FALSE(shown("RateUs"));
    EXPECT_TRUE(shown("PlayLoading"));
    EXPECT_EQ(clicks(), 1);
    // At 60 frames a second, 290 frames fall just short of five seconds and the next 12 pass it.
    frames(290);
    EXPECT_FALSE(loadAsked("MainMenu"));
    frames(12);
    EXPECT_TRUE(loadAsked("MainMenu"));
}

TEST_F(GarageTest, BackShowsItsOverlayAndLeavesFiveSecondsLater) {
    openGarage();
    garage->OnBack();
    EXPECT_TRUE(shown("BackLoading"));
    EXPECT_FALSE(shown("PlayLoading"));
    frames(290);
    EXPECT_FALSE(loadAsked("MainMenu"));
    frames(12);
    EXPECT_TRUE(loadAsked("MainMenu"));
}

TEST_F(GarageTest, GameplaySceneActivatesOnlyTheStoredVehicle) {
    const std::vector<std::pair<int, std::vector<bool>>> cases = {
        {2, {false, false, true}}, {0, {true, false, false}}, {3, {false, false, false}}, {-1, {false, false, false}}};
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        world->prefs().setInt("VehicleNumber", number);
        ASSERT_TRUE(world->loadSceneNow("garage_gameplay"));
        frames(1);
        // An inactive car is not found here, so a null result stands for a car left switched off.
        // Numbers 3 and -1 match no car and must not fall back to another.
        const std::vector<bool> active = {world->find("Car0") != nullptr, world->find("Car1") != nullptr,
                                          world->find("Car2") != nullptr};
        EXPECT_EQ(active, expected);
    }
}

TEST_F(GarageTest, SoundSwitchTogglesTheMainCameraSourceAndStoresNothing) {
    openGarage();
    auto* face = named("SoundSwitch")->getComponent<rt::Image>();
    auto* music = named("Main Camera")->getComponent<rt::AudioSource>();
    const auto onFace = face->sprite;
    garage->BtnControll("Sound");
    EXPECT_NE(face->sprite, onFace);
    EXPECT_FALSE(music->enabled());
    garage->BtnControll("Sound");
    EXPECT_EQ(face->sprite, onFace);
    EXPECT_TRUE(music->enabled());
    // Leaves the sound off before reopening, so finding it on afterwards shows that the choice was
    // not saved.
    garage->BtnControll("Sound");
    openGarage();
    EXPECT_EQ(named("SoundSwitch")->getComponent<rt::Image>()->sprite, onFace);
    EXPECT_TRUE(named("Main Camera")->getComponent<rt::AudioSource>()->enabled());
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GarageTest, NamedButtonsQuitRateAndIgnoreOtherNamesWithoutAClick) {
    openGarage();
    garage->BtnControll("Quit");
    EXPECT_TRUE(shown("QuitPanel"));
    garage->BtnControll("No");
    EXPECT_FALSE(shown("QuitPanel"));
    // The lower-case "quit" shows that names are matched by exact case. The panel was closed just
    // before, so a wrong match would be seen.
    for (const char* name : {"FaceBook", "MoreApps", "quit", ""}) garage->BtnControll(name);
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_TRUE(world->services().openedLinks().empty());
    garage->BtnControll("Rate");
    EXPECT_EQ(
        world->services().openedLinks(),
        std::vector<std::string>{"https://store.example.com/store/apps/details?id=com.stuntrideworks.truckstunts"});
    EXPECT_FALSE(world->quitRequested());
    garage->BtnControll("Yes");
    EXPECT_TRUE(world->quitRequested());
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GarageTest, OpeningUnmutesSetsTheScreenVolumeAndMirrorsThePrices) {
    // Both flags start in the muted state, otherwise finding them cleared would prove nothing.
    SetOffAllAudio::AudioBool = true;
    world->audio().listenerPaused = true;
    world->prefs().setFloat("SoundVolume", 0.4f);
    world->prefs().setInt("_VehicleType5", 0);
    openGarage();
    EXPECT_FALSE(SetOffAllAudio::AudioBool);
    EXPECT_FALSE(world->audio().listenerPaused);
    EXPECT_FLOAT_EQ(named("Garage")->getComponent<rt::AudioSource>()->volume, 0.4f);
    EXPECT_EQ(VehicleSelectionController::PrefLastIndex, 5);
    const std::vector<int> mirrored = {world->prefs().getInt("Vehicle0", -1), world->prefs().getInt("Vehicle1", -1),
                                       world->prefs().getInt("Vehicle2", -1), world->prefs().getInt("Vehicle3", -1),
                                       world->prefs().getInt("Vehicle4", -1)};
    // Position 0 is owned from the start and position 2 takes the 0 stored under ID 5. The rest
    // keep their catalogue prices.
    EXPECT_EQ(mirrored, (std::vector<int>{0, 1000, 0, 2000, 2500}));
    // A mirror count past the catalogue stops at its end.
    garage->LastIndex = 9;
    garage->CheckUnlocked();
    EXPECT_FALSE(world->prefs().hasKey("Vehicle5"));
}

TEST_F(GarageTest, MisspeltCatalogueFieldRefusesTheSceneNamingIt) {
    EXPECT_FALSE(world->loadSceneNow("garage_bad_catalogue"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    // The single log line must lead to the mistake: scene, object, list, element and field.
    for (const char* part : {"garage_bad_catalogue", "Garage", "Vehicles_List", "[1]", "Price"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
}

}  // namespace

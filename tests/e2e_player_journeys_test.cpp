// Whole journeys through the shipped game, played as a player plays them: the game starts on its
// first scene, every step is a press of a real button, the game's own delays run out, and the
// results are read as the player sees them (scene, panels, labels) and as the saved game keeps
// them, also after the app is started again on the same saved game.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "app/automation/ScriptLine.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerInput.h"
#include "vehicles/BodyChangeRunTime.h"
#include "vehicles/ChangeMeterialRunTime.h"

namespace {

using Json = nlohmann::json;

// The saved game of the phone: it outlives every run of the app.
class SavedGame final : public rt::PreferenceStore {
public:
    explicit SavedGame(std::shared_ptr<rt::PreferenceStore> store) : store_(std::move(store)) {}
    int32_t getInt(const std::string& k, int32_t d) const override { return store_->getInt(k, d); }
    float getFloat(const std::string& k, float d) const override { return store_->getFloat(k, d); }
    std::string getString(const std::string& k, const std::string& d) const override { return store_->getString(k, d); }
    bool hasKey(const std::string& k) const override { return store_->hasKey(k); }
    void setInt(const std::string& k, int32_t v) override { store_->setInt(k, v); }
    void setFloat(const std::string& k, float v) override { store_->setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { store_->setString(k, v); }
    void flush() override { store_->flush(); }
    void endFrame() override { store_->endFrame(); }

private:
    std::shared_ptr<rt::PreferenceStore> store_;
};

class PlayerJourney : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        launch();
    }
    void TearDown() override {
        driver_.reset();
        pointer_.reset();
        TestWorld::TearDown();
    }

    // Starts the app (a new process: cross-scene state back at its start) on the saved game.
    void launch() {
        driver_.reset();
        pointer_.reset();
        world.reset();
        rt::StaticFields::resetAll();
        rt::WorldOptions options;
        options.assetsDir = rt::defaultAssetsDir();
        options.prefs = std::make_unique<SavedGame>(saved_);
        world = std::make_unique<rt::World>(std::move(options));
        ASSERT_TRUE(world->loadSceneNow(world->project().firstScene()));
        pointer_ = std::make_unique<rt::UiPointerInput>(*world);  // touches press buttons, as on the phone
        driver_ = std::make_unique<automation::ScriptDriver>(*world, out_, err_, kFrame);
        wait(2);  // the splash fades out
    }

    // One script line; its answer (null when it prints none). A bad line fails the test.
    Json run(const std::string& line) {
        out_.str("");
        err_.str("");
        const int errors = driver_->errorCount();
        driver_->runLine(automation::ScriptLine(line, ++lineNumber_));
        EXPECT_EQ(driver_->errorCount(), errors) << err_.str();
        const std::string printed = out_.str();
        return printed.empty() ? Json() : Json::parse(printed);
    }
    Json get(const std::string& what) { return run("get " + what)["value"]; }
    int savedInt(const std::string& key) { return run("pref get " + key + " int 0")["value"]; }
    std::string savedString(const std::string& key) { return run("pref get " + key + " string")["value"]; }
    bool shown(const std::string& object) { return get("active " + object) == true; }
    std::string scene() { return get("scene"); }
    // The game's time while the player plays on: an ad that comes up is closed at once, as the
    // player closes it (the game stands still under it).
    void wait(double seconds) {
        const double end = world->time().unscaledTime + seconds - 1e-6;
        while (world->time().unscaledTime < end) {
            run("frames 1");
            if (world->find("Ad Placeholder Close")) run("ad close");
        }
    }
    // A finger on the button: whether it took the press. An ad on the screen is closed first, as
    // the player closes it. A button that takes the press must also be the one a finger on its
    // centre reaches, not one covered by another panel.
    bool tap(const std::string& button) {
        run("ad close");
        const rt::SceneObject* target = world->find(button);
        const rt::Button* reached =
            target ? rt::buttonAt(rt::collectUiElements(*world), rt::placementOf(*target).rect.centre(),
                                  pointer_->minimumTouchSize)
                   : nullptr;
        const bool clicked = run("press " + button)["clicked"] == true;
        if (clicked) {
            EXPECT_TRUE(reached && &reached->object() == target) << button << " is covered";
        }
        return clicked;
    }
    // A tap, and the frame after it: the next tap comes then at the soonest, when what this one
    // opened has started.
    bool press(const std::string& button) {
        const bool clicked = tap(button);
        run("frames 1");
        return clicked;
    }
    void pressAndWait(const std::string& button, double seconds) {
        ASSERT_TRUE(press(button)) << button;
        wait(seconds);
    }
    float scaleX(const std::string& object) { return get("scale " + object)[0]; }
    float x(const std::string& object) { return get("position " + object)[0]; }

    // From the main menu into a level of a level panel; the press shows the overlay and the
    // level scene comes 3 s later.
    void playLevelFromMenu(const std::string& panel, const std::string& levelButton, const std::string& levelScene) {
        ASSERT_TRUE(press("Play"));
        ASSERT_TRUE(press(panel));
        ASSERT_TRUE(press(levelButton)) << levelButton << " is locked";
        EXPECT_TRUE(shown("Loading"));
        wait(2.5);
        EXPECT_EQ(scene(), "MainMenu") << "not before 3 s";
        wait(1);
        ASSERT_EQ(scene(), levelScene);
    }

    // A finger put on or lifted off an on-screen control, at the control's centre.
    void touch(int finger, const std::string& phase, const std::string& control) {
        const rt::SceneObject* target = named(control);  // lifting a finger works on hidden controls too
        ASSERT_NE(target, nullptr) << control;
        const rt::Vec2 centre = rt::placementOf(*target).rect.centre();
        run("touch " + std::to_string(finger) + " " + phase + " " + std::to_string(centre.x) + " " +
            std::to_string(centre.y));
    }
    void ride(double seconds, const std::string& gas = "throttle") {
        touch(0, "began", gas);
        wait(seconds);
        touch(0, "ended", gas);
    }
    bool crashed() { return get("static Motorcycle_Controller.crash") == true; }
    // Flat out, leaning hard back and then hard forward by turns, until the rider hits the track
    // or the bike flies off it.
    // Throttle and lean back from a stand: the bike goes over backwards within a few metres.
    void crashTheBike() {
        touch(0, "began", "throttle");
        touch(1, "began", "left");
        for (int i = 0; i < 80 && !crashed(); ++i) wait(0.1);
        touch(1, "ended", "left");
        touch(0, "ended", "throttle");
        ASSERT_TRUE(crashed());
    }
    // Waits for the fail panel, which opens 1.4 s after the crash.
    void waitForTheFailPanel() {
        for (int i = 0; i < 40 && !failPanelShown(); ++i) wait(0.05);
        ASSERT_TRUE(failPanelShown());
    }
    bool failPanelShown() { return scaleX("LevelFail") > 0.5f; }

    // Whether the ridden bike shows the given bike of the garage, by its body or by its paint: at
    // least one of them is there, and each that is there shows that bike.
    bool showsBike(size_t bike) const {
        bool shownSomehow = false;
        for (const auto& o : world->objects()) {
            if (!o->activeInHierarchy()) continue;
            if (const auto* body = o->getComponent<BodyChangeRunTime>()) {
                for (size_t i = 0; i < body->body.size(); ++i) {
                    if (body->body[i] && body->body[i]->activeSelf() != (i == bike)) return false;
                }
                shownSomehow = true;
            }
            if (const auto* paint = o->getComponent<ChangeMeterialRunTime>()) {
                if (!paint->Rend || paint->mats.size() <= bike || paint->Rend->material != paint->mats[bike])
                    return false;
                shownSomehow = true;
            }
        }
        return shownSomehow;
    }

    std::shared_ptr<rt::PreferenceStore> saved_ = rt::makeMemoryStore();
    std::unique_ptr<rt::UiPointerInput> pointer_;
    std::unique_ptr<automation::ScriptDriver> driver_;
    std::ostringstream out_, err_;
    int lineNumber_ = 0;
};

// First launch: only bike level 1 is open. The ride picks up the level's coin, then the
// finish is brought to the bike; the completion panel pays the coins, "Next" opens level 2, and
// the next launch finds level 2 open and the coins banked.
TEST_F(PlayerJourney, FirstLaunchFinishesBikeLevelOneGoesOnToLevelTwoAndKeepsIt) {
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(get("text TotalCoins"), " 0");
    ASSERT_TRUE(press("Play"));
    ASSERT_TRUE(press("Env02"));
    EXPECT_TRUE(shown("Bike Levels Panel"));
    EXPECT_FALSE(press("Bike Level 2")) << "locked on a first launch";
    ASSERT_TRUE(press("Bike Level 1"));
    wait(3.5);
    ASSERT_EQ(scene(), "CarStuntGame");
    EXPECT_TRUE(shown("Level 1") && shown("Environment Set 1"));
    EXPECT_FALSE(shown("Level 2"));

    ride(9);
    const int coins = get("static CoinAder.CoinAdding");
    EXPECT_EQ(coins, 50) << "level 1's one coin, after the climb";
    run("move Level 1 Finish body");
    wait(0.5);
    EXPECT_EQ(get("static BodyTrigger.finish"), true);
    EXPECT_FALSE(crashed());
    EXPECT_EQ(get("static LevelSelectionNewWorking.LevelIs"), 1);
    EXPECT_EQ(savedInt("unlockstatus"), 1);
    EXPECT_EQ(savedInt("TotalCoins"), coins);
    wait(2);  // 0.52 s of game time at the celebration's quarter speed
    ASSERT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("GamePlayPanel"));
    EXPECT_EQ(get("text Complete Coin Label"), std::to_string(coins));
    EXPECT_EQ(get("text Total Coin Label"), std::to_string(coins));

    ASSERT_TRUE(press("Next Button"));
    EXPECT_TRUE(shown("Loading"));
    wait(12.5);  // 3 s of game time, still at the celebration's speed
    ASSERT_EQ(scene(), "CarStuntGame");
    wait(0.5);
    EXPECT_TRUE(shown("Level 2"));
    EXPECT_FALSE(shown("Level 1"));
    EXPECT_EQ(get("timescale"), 1.0);
    EXPECT_EQ(get("static Motorcycle_Controller.isControllable"), true) << "a new bike on the start";

    launch();
    EXPECT_EQ(savedInt("unlockstatus"), 1);
    EXPECT_EQ(get("text TotalCoins"), " " + std::to_string(coins));
    ASSERT_TRUE(press("Play"));
    ASSERT_TRUE(press("Env02"));
    EXPECT_FALSE(press("Bike Level 3"));
    EXPECT_TRUE(press("Bike Level 2"));
}

// Level 4 has a checkpoint: passing it, crashing, restarting there twice, then the fail panel's
// retry and home buttons.
TEST_F(PlayerJourney, ACrashACheckpointRestartAndTheFailPanelsButtons) {
    saved_->setInt("unlockstatus", 3);  // three levels finished on earlier days
    launch();
    ASSERT_NO_FATAL_FAILURE(playLevelFromMenu("Env02", "Bike Level 4", "CarStuntGame"));
    wait(0.5);
    ASSERT_TRUE(shown("Level 4"));
    EXPECT_FALSE(failPanelShown());

    // The checkpoint brought to the bike, then put back: riding through it.
    const Json spot = get("position Level 4 Checkpoint 1");
    run("move Level 4 Checkpoint 1 body");
    wait(0.2);
    EXPECT_EQ(get("static Checkpoint.lastPoint"), "Level 4 Checkpoint 1");
    run("move Level 4 Checkpoint 1 " + std::to_string(spot[0].get<float>()) + " " +
        std::to_string(spot[1].get<float>()) + " " + std::to_string(spot[2].get<float>()));

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        const int banked = savedInt("TotalCoins");
        ASSERT_NO_FATAL_FAILURE(crashTheBike());
        wait(1.2);
        EXPECT_FALSE(failPanelShown()) << "not before 1.4 s";
        ASSERT_NO_FATAL_FAILURE(waitForTheFailPanel());
        EXPECT_FALSE(shown("GamePlayPanel"));
        EXPECT_EQ(savedInt("TotalCoins"), banked + get("static CoinAder.CoinAdding").get<int>())
            << "the ride's coins are banked as the fail panel opens";
        EXPECT_FALSE(shown("CheckPointBtn"));
        wait(1.5);
        ASSERT_TRUE(shown("CheckPointBtn")) << "offered after the first two crashes";
        ASSERT_TRUE(tap("CheckPointBtn"));
        EXPECT_EQ(get("static CoinAder.CoinAdding"), 0) << "the banked coins no longer count for the ride";
        wait(0.5);
        EXPECT_FALSE(failPanelShown());
        EXPECT_TRUE(shown("GamePlayPanel") && shown("TouchControlsCanvas"));
        EXPECT_EQ(get("static CanvesHandling.CountCheckPointClick"), restart);
        EXPECT_FALSE(crashed()) << "a new bike";
        EXPECT_NEAR(x("tag:Player"), spot[0].get<float>(), 2.0f);
        wait(1);
    }

    ASSERT_NO_FATAL_FAILURE(crashTheBike());
    ASSERT_NO_FATAL_FAILURE(waitForTheFailPanel());
    wait(1.6);
    EXPECT_FALSE(shown("CheckPointBtn")) << "not after two restarts";
    pressAndWait("Fail Restart Button", 0.5);
    EXPECT_EQ(scene(), "CarStuntGame");
    EXPECT_TRUE(shown("Level 4")) << "retry replays the same level";
    EXPECT_EQ(get("static Checkpoint.lastPoint"), nullptr);
    EXPECT_FALSE(failPanelShown());

    ASSERT_NO_FATAL_FAILURE(crashTheBike());
    ASSERT_NO_FATAL_FAILURE(waitForTheFailPanel());
    wait(1.6);
    EXPECT_FALSE(shown("CheckPointBtn")) << "no checkpoint passed in this attempt";
    pressAndWait("Fail Home Button", 0.5);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(savedInt("unlockstatus"), 3) << "a crash opens no level";
}

// Coins from earlier rides buy bike two in the bike garage; the third bike is too dear; bike two
// is chosen and is the bike of the next ride, also after a new launch.
TEST_F(PlayerJourney, BuyingBikeTwoAndRidingIt) {
    saved_->setInt("TotalCoins", 150);
    launch();
    ASSERT_TRUE(press("Garage"));
    EXPECT_TRUE(shown("Garage Panel"));
    EXPECT_EQ(get("text TotalCoins"), " 150");
    ASSERT_TRUE(press("ButtonNext"));
    wait(0.1);
    EXPECT_TRUE(shown("Bike Card 2"));
    ASSERT_TRUE(shown("BuyButtonTwo"));
    EXPECT_FALSE(shown("OKTwo"));

    ASSERT_TRUE(press("BuyButtonTwo"));
    wait(0.1);
    EXPECT_TRUE(shown("Bike Bought"));
    EXPECT_EQ(savedInt("TotalCoins"), 50);
    EXPECT_EQ(savedString("BikeNoTwo"), "TrueTwo");
    EXPECT_EQ(get("text TotalCoins"), " 50");
    EXPECT_FALSE(shown("BuyButtonTwo"));
    EXPECT_TRUE(shown("OKTwo"));
    wait(2.2);
    EXPECT_FALSE(shown("Bike Bought"));

    ASSERT_TRUE(press("ButtonNext"));
    wait(0.1);
    ASSERT_TRUE(press("BuyButtonThree"));
    wait(0.1);
    EXPECT_TRUE(shown("Not Enough Coins"));
    EXPECT_EQ(savedInt("TotalCoins"), 50);
    EXPECT_EQ(savedString("BikeNoThree"), "");
    wait(2.2);
    EXPECT_FALSE(shown("Not Enough Coins"));

    ASSERT_TRUE(press("ButtonBack"));
    wait(0.1);
    ASSERT_TRUE(press("OKTwo"));
    EXPECT_EQ(savedInt("BikeIs"), 1);
    EXPECT_TRUE(shown("Main Panel"));
    EXPECT_FALSE(shown("Garage Panel"));

    launch();
    EXPECT_EQ(savedInt("BikeIs"), 1);
    EXPECT_EQ(savedString("BikeNoTwo"), "TrueTwo");
    ASSERT_TRUE(press("Garage"));
    ASSERT_TRUE(press("ButtonNext"));
    wait(0.1);
    EXPECT_FALSE(shown("BuyButtonTwo")) << "owned after a new launch";
    EXPECT_TRUE(shown("OKTwo"));
    ASSERT_TRUE(press("OKTwo"));
    ASSERT_NO_FATAL_FAILURE(playLevelFromMenu("Env02", "Bike Level 1", "CarStuntGame"));
    wait(0.5);
    EXPECT_TRUE(showsBike(1)) << "the ridden bike does not look like the bike chosen in the garage";
}

// A car level lost on the clock, retried and driven to its finish; "Next" goes on to level 2, and
// the next launch finds the points and the open level.
TEST_F(PlayerJourney, ACarLevelFailedByTheCountdownThenCompleted) {
    ASSERT_NO_FATAL_FAILURE(playLevelFromMenu("Env01", "Car Level 1", "GamePlay"));
    wait(0.2);
    EXPECT_TRUE(shown("Level 1") && shown("Red Racer"));
    wait(30);  // the car stands still while the 30 s run out
    EXPECT_FALSE(shown("LevelFail"));
    wait(5);
    ASSERT_TRUE(shown("LevelFail"));
    EXPECT_FALSE(shown("LevelComplete"));
    EXPECT_EQ(savedInt("Points"), 0);
    EXPECT_EQ(get("static LevelSelectionEnv01.LevelIsMonster"), 0);
    // The wheels blown off the car knock its body zone until its health is gone, and the damage
    // path's loading overlay comes over the panel for 2 s; the player waits for it to go.
    wait(4);
    EXPECT_FALSE(shown("Loading"));

    pressAndWait("Retry Button", 0.2);
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_TRUE(shown("Level 1"));
    EXPECT_FALSE(shown("LevelFail"));
    ride(19);  // full gas down the road: the coins, then the finish
    ASSERT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("LevelFail"));
    const int coins = get("static CoinAder.CoinAdding");
    EXPECT_GT(coins, 0);
    EXPECT_EQ(get("text Coin Label"), std::to_string(coins));
    EXPECT_EQ(savedInt("Points"), coins);
    EXPECT_EQ(savedInt("unlockstatus"), 1);

    pressAndWait("Next Button", 3.3);
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_TRUE(shown("Level 2"));
    EXPECT_FALSE(shown("Level 1"));

    launch();
    EXPECT_EQ(savedInt("Points"), coins);
    ASSERT_TRUE(press("Play"));
    ASSERT_TRUE(press("Env01"));
    EXPECT_TRUE(press("Car Level 2"));
    EXPECT_FALSE(press("Car Level 3"));
}

// The car garage: a vehicle bought with the points of the car levels, chosen with "Play", and
// driven in the next car level.
TEST_F(PlayerJourney, TheGaragePurchaseAndTheChosenVehicle) {
    saved_->setInt("Points", 800);
    launch();
    ASSERT_TRUE(press("BackLevelMode"));
    wait(0.5);
    ASSERT_EQ(scene(), "Vehical SelectionExport");
    EXPECT_EQ(get("text Total Coins"), "800");
    EXPECT_TRUE(shown("Play Button"));
    ASSERT_TRUE(press("Next Button"));
    wait(0.3);
    EXPECT_TRUE(shown("Blue Hauler"));
    EXPECT_TRUE(shown("Buy Button") && shown("Lock Badge"));
    EXPECT_FALSE(shown("Play Button"));

    ASSERT_TRUE(press("Buy Button"));
    EXPECT_TRUE(shown("Buy Dialog"));
    ASSERT_TRUE(press("Buy Dialog Yes"));
    wait(0.1);
    EXPECT_FALSE(shown("Buy Dialog"));
    EXPECT_EQ(savedInt("Points"), 300);
    EXPECT_EQ(savedInt("_VehicleType1"), 0);
    EXPECT_EQ(get("text Total Coins"), "300");
    ASSERT_TRUE(shown("Play Button"));
    EXPECT_FALSE(shown("Lock Badge"));

    pressAndWait("Play Button", 4.5);
    EXPECT_EQ(savedInt("VehicleNumber"), 1);
    EXPECT_EQ(scene(), "Vehical SelectionExport") << "not before 5 s";
    wait(1);
    ASSERT_EQ(scene(), "MainMenu");

    launch();
    EXPECT_EQ(savedInt("Points"), 300);
    EXPECT_EQ(savedInt("VehicleNumber"), 1);
    ASSERT_NO_FATAL_FAILURE(playLevelFromMenu("Env01", "Car Level 1", "GamePlay"));
    wait(0.2);
    EXPECT_TRUE(shown("Blue Hauler"));
    EXPECT_FALSE(shown("Red Racer"));
}

// The coin store: a vehicle bought with "coins", its level screen, and its "Gameplay" scene
// driven in that vehicle; the purchase and the open level survive a new launch.
TEST_F(PlayerJourney, TheCoinStorePurchaseAndItsGameplay) {
    saved_->setInt("coins", 2500);
    launch();
    pressAndWait("Coin Store", 0.3);
    ASSERT_EQ(scene(), "VehicleSelection");
    EXPECT_EQ(get("text Coins"), "2500");
    EXPECT_TRUE(shown("City Cruiser"));
    ASSERT_TRUE(press("Next Button"));
    EXPECT_TRUE(shown("Desert Truck"));
    EXPECT_TRUE(shown("Desert Truck Badge"));
    EXPECT_EQ(get("text Car Price"), "2000");

    ASSERT_TRUE(press("Play Button"));
    EXPECT_TRUE(shown("Unlock Dialog")) << "play on a vehicle not yet bought offers it";
    EXPECT_EQ(scene(), "VehicleSelection");
    ASSERT_TRUE(press("Unlock Dialog Yes"));
    EXPECT_FALSE(shown("Unlock Dialog"));
    EXPECT_EQ(savedInt("coins"), 500);
    EXPECT_EQ(savedString("car1"), "bought");
    EXPECT_EQ(get("text Coins"), "500");
    EXPECT_FALSE(shown("Desert Truck Badge"));
    EXPECT_EQ(get("text Car Price"), "");

    pressAndWait("Play Button", 0.3);
    ASSERT_EQ(scene(), "Levelselection");
    EXPECT_EQ(savedInt("vehicle_id"), 1);
    EXPECT_EQ(savedInt("UnlockLevels"), 1);
    EXPECT_EQ(get("text Total Coins"), "500");
    ASSERT_TRUE(press("Level 2"));
    EXPECT_EQ(scene(), "Levelselection") << "level 2 is locked";
    EXPECT_TRUE(shown("Lock 2"));
    pressAndWait("Level 1", 0.3);
    ASSERT_EQ(scene(), "Gameplay");
    EXPECT_EQ(savedInt("LeveNo"), 1);
    EXPECT_TRUE(shown("Level 1") && shown("Desert Truck"));
    EXPECT_FALSE(shown("City Cruiser"));
    ride(30, "Gas");  // down the straight course to its finish
    ASSERT_TRUE(shown("Complete Panel"));
    const int coins = get("static CoinAder.CoinAdding");
    EXPECT_GT(coins, 0);
    EXPECT_EQ(get("text Complete Coins"), "+" + std::to_string(coins) + " coins");
    EXPECT_EQ(savedInt("coins"), 500 + coins);
    EXPECT_EQ(savedInt("UnlockLevels"), 2);

    launch();
    EXPECT_EQ(savedInt("coins"), 500 + coins);
    EXPECT_EQ(savedString("car1"), "bought");
    pressAndWait("Coin Store", 0.3);
    ASSERT_TRUE(press("Next Button"));
    EXPECT_FALSE(shown("Desert Truck Badge")) << "bought on the earlier launch";
    pressAndWait("Play Button", 0.3);
    ASSERT_EQ(scene(), "Levelselection");
    EXPECT_FALSE(shown("Lock 2")) << "opened by the finished level";
    EXPECT_TRUE(shown("Lock 3"));
    pressAndWait("Level 2", 0.3);
    EXPECT_EQ(scene(), "Gameplay");
    EXPECT_EQ(savedInt("LeveNo"), 2);
}

}  // namespace

// The shipped garage, coin store, level screen and coin-store levels, played as a finger plays
// them: every press is a touch at the centre of the button as laid out on a 1280 x 720 screen, so
// a cover, a dialog or a lock over a button stops it as it stops the player.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FingerTaps.h"
#include "app/automation/ScriptDriver.h"
#include "audio/SoundManager.h"
#include "level/CoinAder.h"
#include "level/GameplayLevelSetup.h"
#include "level/TimeCounter.h"
#include "persistence/GameManager.h"
#include "persistence/SavedKeys.h"
#include "platform/ads/OfflineAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "services/AdsManager.h"

namespace {

class ShippedScreens : public FingerTaps {
protected:
    // The base class has to build the world before the shipped assets can be put into it.
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
    }

    // The extra frame lets the scene's objects run once before a test looks at them or touches a
    // button.
    void open(const std::string& scene) {
        ASSERT_TRUE(world->loadSceneNow(scene)) << scene;
        frames(1);
    }

    void pressTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) press(name);
    }

    // A missing object or label gives a readable placeholder instead of a crash, so the comparison
    // fails and names what was not there.
    std::string textOf(const std::string& name) const {
        const rt::SceneObject* o = named(name);
        const rt::Text* t = o ? o->getComponent<rt::Text>() : nullptr;
        return t ? t->text : "<no label " + name + ">";
    }
    rt::PreferenceStore& prefs() { return world->prefs(); }
    // An object already marked for destruction may still be in the list, so it is skipped and a
    // duplicate on its way out does not count.
    int countWith(const std::string& name) const {
        int n = 0;
        for (const auto& o : world->objects()) n += o->name() == name && !o->isDestroying();
        return n;
    }
};

// ---- the garage --------------------------------------------------------------------------------

constexpr const char* kGarage = "Vehical SelectionExport";
// The order is the browsing order. An index here is also the number of Next presses from the first
// vehicle and the number at the end of its _VehicleType key.
const std::vector<std::string> kGarageNames = {"Red Racer", "Blue Hauler", "Green Sprint", "Yellow Monster",
                                               "Black Phantom"};

TEST_F(ShippedScreens, GarageBuysOnlyWithMoreCoinsThanThePrice) {
    struct Case {
        int vehicle, balance;
        bool bought;
        int left;
    };
    // The prices are 500, 1000, 1500 and 2500 for vehicles 1 to 4. A balance of exactly 500 is
    // refused for vehicle 1, while 1501 buys vehicle 3 and leaves 1, and 3000 buys vehicle 4 and
    // leaves 500.
    for (const Case& c : {Case{1, 500, false, 500}, Case{3, 1000, false, 1000}, Case{3, 1501, true, 1},
                          Case{4, 3000, true, 500}, Case{2, 999, false, 999}}) {
        SCOPED_TRACE(kGarageNames[c.vehicle] + " with " + std::to_string(c.balance));
        // Run again for each case, and before the balance is written, so that each case starts
        // from its own setup.
        useShippedAssets();
        prefs().setInt(keys::Points, c.balance);
        open(kGarage);
        pressTimes("Next Button", c.vehicle);
        EXPECT_TRUE(shown(kGarageNames[c.vehicle]));
        EXPECT_TRUE(shown("Lock Badge"));
        EXPECT_FALSE(shown("Play Button"));
        press("Buy Button");
        ASSERT_TRUE(shown("Buy Dialog"));
        press("Buy Dialog Yes");
        EXPECT_EQ(prefs().getInt(keys::Points, -1), c.left);
        EXPECT_EQ(textOf("Total Coins"), std::to_string(c.left));
        EXPECT_EQ(shown("Play Button"), c.bought);
        EXPECT_EQ(shown("Lock Badge"), !c.bought);
        // The default of -1 tells a key never written from the 0 that marks an owned vehicle, so a
        // refusal must leave no trace in the preferences.
        EXPECT_EQ(prefs().getInt("_VehicleType" + std::to_string(c.vehicle), -1), c.bought ? 0 : -1);
        EXPECT_EQ(shown("Buy Dialog Not Enough"), !c.bought) << "a refusal says why";
        if (!c.bought) {
            press("Buy Dialog No");  // the refused dialog closes without buying
            EXPECT_FALSE(shown("Buy Dialog"));
            EXPECT_TRUE(shown("Buy Button"));
        }
    }
}

TEST_F(ShippedScreens, GaragePriceCountsUpToThePriceOfTheShownVehicle) {
    open(kGarage);
    press("Next Button");  // Blue Hauler, 500
    frames(10);
    EXPECT_EQ(textOf("Vehicle Price"), "500");
    pressTimes("Next Button", 3);  // Black Phantom, 2500; the count-ups started on the way share one counter
    frames(60);
    EXPECT_EQ(textOf("Vehicle Price"), "2500");
}

TEST_F(ShippedScreens, GaragePlayStoresTheShownVehicleAndLeavesForTheMenuAfterFiveSeconds) {
    // A stored 0 means owned. Without it the Play button would be hidden for this vehicle and
    // could not be pressed.
    prefs().setInt("_VehicleType2", 0);  // Green Sprint bought earlier
    open(kGarage);
    pressTimes("Previous Button", 3);  // wraps from Red Racer to Black Phantom, then on to Green Sprint
    ASSERT_TRUE(shown("Green Sprint"));
    press("Play Button");
    EXPECT_EQ(prefs().getInt(keys::VehicleNumber, -1), 2);
    EXPECT_TRUE(shown("Play Loading"));
    // The two waits bracket the five-second delay: nothing has changed at 4.8 seconds, and the
    // menu is there by 5.2.
    seconds(4.8f);
    EXPECT_EQ(world->sceneName(), kGarage);
    seconds(0.4f);
    EXPECT_EQ(world->sceneName(), "MainMenu");
}

TEST_F(ShippedScreens, GarageKeepsOneGameManagerAndItsCoinsAcrossVisits) {
    prefs().setInt(keys::Points, 2000);
    open(kGarage);
    pressTimes("Next Button", 2);
    press("Buy Button");
    press("Buy Dialog Yes");  // Green Sprint: 1000 left
    // The game manager of the first visit is still alive when the scene loads again. The checks
    // below require that one manager remains and that it shows the balance after the purchase,
    // 2000 less 1000.
    open(kGarage);
    frames(2);
    EXPECT_EQ(countWith("Game Manager"), 1);
    EXPECT_EQ(textOf("Total Coins"), "1000");
    pressTimes("Next Button", 2);
    EXPECT_TRUE(shown("Play Button"));  // still owned on the second visit
}

// Reached from the menu, whose sound manager plays on, a garage starts no second copy of the
// tune; opened on its own, it plays its own.
TEST_F(ShippedScreens, TheGaragesPlayTheirTuneOnlyWhenTheMenusIsNotPlaying) {
    for (const char* scene : {kGarage, "VehicleSelection"}) {
        for (const bool fromTheMenu : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (fromTheMenu ? " from the menu" : " on its own"));
            // Static fields outlive a scene, so they are cleared for each pass. Otherwise a sound
            // manager left by the menu pass could silence the garage in the pass that opens it on
            // its own.
            rt::StaticFields::resetAll();
            useShippedAssets();
            if (fromTheMenu) {
                ASSERT_TRUE(world->loadSceneNow("MainMenu"));
                frames(2);
                // The menu's tune must really be playing, or a silent garage afterwards would
                // prove nothing. The pointer is tested first, so a missing manager fails the check
                // instead of crashing.
                ASSERT_TRUE(SoundManager::Instance && SoundManager::Instance->audio_source->isPlaying());
            }
            open(scene);
            // Looked up as the main camera, not by name, so the same line serves both scenes.
            const auto* own = rt::Camera::main(*world)->object().getComponent<rt::AudioSource>();
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->isPlaying(), !fromTheMenu);
        }
    }
}

TEST_F(ShippedScreens, GarageQuitDialogAndSoundSwitch) {
    open(kGarage);
    press("Quit Button");
    EXPECT_TRUE(shown("Quit Panel"));
    // tap() returns what the touch reached, so null means that the button under the dialog
    // received nothing.
    EXPECT_EQ(tap("Next Button"), nullptr) << "the quit dialog must cover the screen";
    press("Quit Panel No");
    EXPECT_FALSE(shown("Quit Panel"));
    rt::SceneObject* camera = world->find("Camera-4-Orbit");
    auto* music = camera->getComponent<rt::AudioSource>();
    ASSERT_NE(music, nullptr);
    press("Sound Switch");
    // The switch disables the audio source component itself, so the test looks at enabled() and
    // not at the volume or at isPlaying().
    EXPECT_FALSE(music->enabled());
    press("Sound Switch");
    EXPECT_TRUE(music->enabled());
}

TEST_F(ShippedScreens, GarageOrbitTurnsAroundTheTurntableAtItsDistance) {
    open(kGarage);
    seconds(0.5f);  // past the orbit's start
    rt::SceneObject* camera = world->find("Camera-4-Orbit");
    // The camera circles a point 1.6 above the turntable's display point, not the display point
    // itself. Both distances below are measured from there.
    const rt::Vec3 centre = world->find("Display Point")->transform().position() + rt::Vec3(0, 1.6f, 0);
    const rt::Vec3 before = camera->transform().position();
    rt::ScriptedInput& input = world->input().scripted();
    // One finger goes down, moves 40 pixels sideways and lifts, each phase in a frame of its own
    // so that the input sees all three. The last two frames give the camera time to follow.
    input.touch(0, rt::TouchPhase::Began, {640, 400});
    frames(1);
    input.touch(0, rt::TouchPhase::Moved, {680, 400});
    frames(1);
    input.touch(0, rt::TouchPhase::Ended, {680, 400});
    frames(2);
    const rt::Vec3 after = camera->transform().position();
    EXPECT_GT(glm::distance(before, after), 1.0f) << "the drag did not turn the view";
    // Equal distances before and after show that the camera moved along its circle. The check
    // above would also pass if it had simply slid away.
    EXPECT_NEAR(glm::distance(before, centre), glm::distance(after, centre), 1e-3f);
    EXPECT_NEAR(before.y, after.y, 1e-3f) << "a sideways drag must not tilt";
}

TEST_F(ShippedScreens, GarageVehiclesStandStillOnTheTurntable) {
    open(kGarage);
    const rt::Vec3 start = world->find("Red Racer Model")->transform().position();
    // Three seconds are long enough for a vehicle that falls, rolls or settles to leave its
    // starting point by more than the tolerance.
    seconds(3.0f);
    EXPECT_NEAR(glm::distance(world->find("Red Racer Model")->transform().position(), start), 0.0f, 1e-4f);
}

// ---- the coin store --------------------------------------------------------------------------

TEST_F(ShippedScreens, CoinStoreBuysWithEnoughCoinsAndSaysSoOtherwise) {
    // left is the balance expected after the answer: the coins less the price when bought,
    // unchanged when refused.
    struct Case {
        int vehicle, coins;
        bool bought;
        int left;
    };
    // The prices are 2000 and 4000. Here the exact price is enough, unlike in the garage, where a
    // balance equal to the price is refused: 2000 buys vehicle 1 and leaves 0, and 1999 does not.
    for (const Case& c :
         {Case{1, 1999, false, 1999}, Case{1, 2000, true, 0}, Case{2, 3999, false, 3999}, Case{2, 5000, true, 1000}}) {
        SCOPED_TRACE(std::to_string(c.vehicle) + " with " + std::to_string(c.coins));
        useShippedAssets();
        // The coin store spends its own key, coins, while the garage works with Points. Setting
        // the wrong one would leave the balance under test untouched.
        prefs().setInt(keys::coins, c.coins);
        open("VehicleSelection");
        EXPECT_FALSE(shown("Buy Button")) << "vehicle 0 is owned";
        pressTimes("Next Button", c.vehicle);
        EXPECT_TRUE(shown("Buy Button"));
        press("Play Button");  // not bought: offers it
        ASSERT_TRUE(shown("Unlock Dialog"));
        press("Unlock Dialog Yes");
        EXPECT_EQ(prefs().getInt(keys::coins, -1), c.left);
        EXPECT_EQ(textOf("Coins"), std::to_string(c.left));
        // Ownership is kept as the word "bought" under the car's number. The default makes a key
        // that was never written read as unbought.
        EXPECT_EQ(prefs().getString("car" + std::to_string(c.vehicle), "unbought"), c.bought ? "bought" : "unbought");
        EXPECT_EQ(shown("Not Enough Dialog"), !c.bought);
        EXPECT_EQ(shown("Buy Button"), !c.bought) << "only a vehicle not owned offers Buy";
        if (!c.bought) {
            press("Not Enough OK");
            EXPECT_FALSE(shown("Not Enough Dialog"));
            // The rest needs an owned vehicle, since Play on one not owned opens the unlock dialog
            // instead of leaving the store.
            continue;
        }
        // The same button that offered the purchase now stores the vehicle's number and goes on to
        // the level screen.
        press("Play Button");
        EXPECT_EQ(world->sceneName(), "Levelselection");
        EXPECT_EQ(prefs().getInt(keys::vehicle_id, -1), c.vehicle);
    }
}

// The ads manager comes from the first scene and lives on; a watched video pays 200 coins once.
TEST_F(ShippedScreens, CoinStoreFreeCoinsButtonPaysForAWatchedVideoOnce) {
    prefs().setInt(keys::coins, 50);
    // Created before the store is opened, and given 1.5 seconds, so that a video is ready when the
    // button asks for one.
    world->createObject("Ads").addComponent<AdsManager>();
    seconds(1.5f);  // the rewarded video loads
    open("VehicleSelection");
    press("Free Coins Button");
    // The cast to a reference throws if another ads service is in use, so the test cannot go on
    // without the offline one whose ad it closes.
    auto& ads = dynamic_cast<rt::OfflineAds&>(world->services().ads());
    ASSERT_TRUE(ads.closeShownAd()) << "no video was shown";
    // Three frames rather than one: a reward paid again on each frame would push the balance past
    // 250, which is the 50 held before plus 200.
    frames(3);
    EXPECT_EQ(prefs().getInt(keys::coins, 0), 250);
    EXPECT_EQ(textOf("Coins"), "250");
    // The flag is back at "notgive" once the coins are paid, so the same video has nothing left to
    // pay.
    EXPECT_EQ(prefs().getString(keys::GiveReward, ""), "notgive");
}

// ---- the level screen ------------------------------------------------------------------------

TEST_F(ShippedScreens, LevelScreenOpensTheStoredLevelsAndStartsAnOpenOne) {
    // The stored number is the highest open level: with 2, levels 1 and 2 can be played and level
    // 3 keeps its lock.
    prefs().setInt(keys::UnlockLevels, 2);
    open("Levelselection");
    EXPECT_FALSE(shown("Lock 2"));
    EXPECT_TRUE(shown("Lock 3"));
    // The result of this touch is ignored. What counts is that the scene is still the level screen
    // a frame later.
    tap("Level 3");
    frames(1);
    EXPECT_EQ(world->sceneName(), "Levelselection") << "a locked level started";
    press("Level 2");
    EXPECT_EQ(prefs().getInt(keys::LeveNo, 0), 2);
    EXPECT_EQ(world->sceneName(), "Gameplay");
}

TEST_F(ShippedScreens, LevelScreenOnFirstRunOpensOnlyTheFirstLevel) {
    open("Levelselection");
    // Nothing was stored beforehand, so reading 1 and not the default 0 shows that the screen
    // itself wrote the first unlocked level.
    EXPECT_EQ(prefs().getInt(keys::UnlockLevels, 0), 1);
    EXPECT_TRUE(shown("Lock 2"));
    press("Back Button");
    frames(1);
    EXPECT_EQ(world->sceneName(), "VehicleSelection");
}

// ---- the coin-store levels -------------------------------------------------------------------

class ShippedGameplay : public ShippedScreens {
protected:
    // Both choices must be in the preferences before the scene opens, as the level and its vehicle
    // are set up from them while it starts.
    void play(int level, int vehicle) {
        prefs().setInt(keys::LeveNo, level);
        prefs().setInt(keys::vehicle_id, vehicle);
        open("Gameplay");
    }
    // Asks the level setup each time, because the car's name depends on the chosen vehicle and a
    // new scene brings a new car. The result is null when no level was set up.
    rt::SceneObject* car() const { return world->find("Level Setup")->getComponent<GameplayLevelSetup>()->vehicle(); }
    // Places the car straight at an object, shifted up or down by lift, and runs three frames so
    // that coins and finish lines can notice it. A car must exist, so this may not be called for a
    // level that was not set up.
    void moveCarTo(const std::string& object, float lift = 0.0f) {
        rt::SceneObject* at = world->find(object);
        ASSERT_NE(at, nullptr) << object;
        car()->transform().setPosition(at->transform().position() + rt::Vec3(0, lift, 0));
        frames(3);
    }
    // Gives a reference, so a test can shorten the countdown by writing to its fields.
    TimeCounter& timer() const { return *world->find("Level Timer")->getComponent<TimeCounter>(); }
};

TEST_F(ShippedGameplay, SetsUpTheStoredLevelWithTheChosenVehicleAndItsTime) {
    struct Case {
        int level, vehicle;
        const char* car;
        const char* time;
    };
    // The last case stores numbers outside the range: level 0 starts level 1, and vehicle 7 falls
    // back to the first car.
    for (const Case& c : {Case{1, 0, "City Cruiser", "1:00"}, Case{2, 1, "Desert Truck", "1:15"},
                          Case{3, 2, "Night Racer", "1:30"}, Case{0, 7, "City Cruiser", "1:00"}}) {
        SCOPED_TRACE(c.level);
        useShippedAssets();
        play(c.level, c.vehicle);
        const int shownLevel = std::max(1, c.level);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(shown("Level " + std::to_string(n)), n == shownLevel) << n;
        ASSERT_NE(car(), nullptr);
        EXPECT_EQ(car()->name(), c.car);
        // Exactly one car of that name may exist, so the setup must not leave a second copy in the
        // scene.
        EXPECT_EQ(countWith(c.car), 1);
        EXPECT_EQ(textOf("Timer Text"), c.time);
        EXPECT_EQ(textOf("Level Label"), "Level " + std::to_string(shownLevel));
        EXPECT_NEAR(car()->transform().position().z,
                    world->find("Start " + std::to_string(shownLevel))->transform().position().z, 0.5f);
    }
}

TEST_F(ShippedGameplay, ALevelNumberWithNoCourseSetsNothingUpAndSaysSo) {
    // Level 9 becomes index 8 in a list of three. The course, the car and the log line are all
    // checked, so a fallback to another level would fail.
    play(9, 0);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(shown("Level " + std::to_string(n))) << n;
    EXPECT_EQ(car(), nullptr);
    EXPECT_EQ(logLines(), std::vector<std::string>{
                              "GameplayLevelSetup: no Levels entry for index 8 (3 configured); nothing set up"});
}

TEST_F(ShippedGameplay, FinishingCreditsTheCoinsAndOpensTheNextLevel) {
    struct Case {
        int level, unlockedBefore, unlockedAfter;
        bool next;
    };
    // Finishing the newest level raises the unlocked number by one. Level 3 raises it to 4 but
    // offers no Next, as no course follows. The last case replays level 1 with three levels open,
    // and the number must stay at 3.
    for (const Case& c : {Case{1, 1, 2, true}, Case{2, 2, 3, true}, Case{3, 3, 4, false}, Case{1, 3, 3, true}}) {
        SCOPED_TRACE(c.level);
        useShippedAssets();
        // The starting 100 and the one coin worth 50 make the 150 expected below, so a finish that
        // replaced the balance instead of adding to it would show.
        prefs().setInt(keys::coins, 100);
        prefs().setInt(keys::UnlockLevels, c.unlockedBefore);
        play(c.level, 0);
        seconds(1.0f);
        moveCarTo("Coin " + std::to_string(c.level) + ".3", -0.5f);  // a coin of this level's first row
        EXPECT_EQ(CoinAder::CoinAdding, 50) << "the coin collector does not ride on the car";
        EXPECT_FALSE(shown("Complete Panel"));
        moveCarTo("Finish " + std::to_string(c.level), -1.5f);
        ASSERT_TRUE(shown("Complete Panel"));
        EXPECT_EQ(prefs().getInt(keys::UnlockLevels, 0), c.unlockedAfter);
        EXPECT_EQ(prefs().getInt(keys::coins, 0), 150);
        EXPECT_EQ(textOf("Complete Coins"), "+50 coins");
        EXPECT_EQ(shown("Complete Next"), c.next);
        EXPECT_FALSE(shown("TouchControlsCanvas"));
        // The text is kept at the moment of finishing and compared two seconds later, long enough
        // for a running countdown to have changed it.
        const std::string stopped = textOf("Timer Text");
        seconds(2.0f);
        EXPECT_EQ(textOf("Timer Text"), stopped) << "the countdown runs on after the finish";
        moveCarTo("Finish " + std::to_string(c.level), 1.0f);  // crossing again pays nothing more
        EXPECT_EQ(prefs().getInt(keys::coins, 0), 150);
    }
}

TEST_F(ShippedGameplay, NextStartsTheFollowingLevel) {
    play(1, 0);
    seconds(0.5f);
    moveCarTo("Finish 1", -1.5f);
    press("Complete Next");
    frames(1);
    // The number is checked a frame before the course, since the press stores the next level and
    // the scene then needs another frame to show it.
    EXPECT_EQ(prefs().getInt(keys::LeveNo, 0), 2);
    frames(1);
    EXPECT_TRUE(shown("Level 2"));
}

TEST_F(ShippedGameplay, TimeUpShowsTheFailPanelAndTheFinishNoLongerCounts) {
    prefs().setInt(keys::UnlockLevels, 1);
    play(1, 0);
    // Cuts the countdown to three seconds, so that 3.5 seconds of play run it out.
    timer().Minutes = 0;
    timer().Seconds = 3;
    seconds(3.5f);
    ASSERT_TRUE(shown("Time Up Panel"));
    EXPECT_EQ(world->time().timeScale, 0.0f);
    world->time().timeScale = 1.0f;  // even if something ran the clock again, the attempt is over
    moveCarTo("Finish 1", -1.5f);
    EXPECT_FALSE(shown("Complete Panel"));
    EXPECT_EQ(prefs().getInt(keys::UnlockLevels, 0), 1);
    // Stops the clock again as the fail panel had left it, so the check after Retry proves that
    // the button itself sets time running.
    world->time().timeScale = 0.0f;
    press("Time Up Retry");
    frames(1);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(shown("Time Up Panel"));
    EXPECT_TRUE(shown("Level 1"));
}

// Full throttle on the straight first course, with no steering, reaches the finish in time.
TEST_F(ShippedGameplay, FirstLevelIsFinishedByHoldingTheGas) {
    play(1, 0);
    world->input().scripted().setAxis("Vertical", 1.0f);
    // At 60 frames a second the loop allows 50 seconds, less than the one minute this level
    // grants. It ends early once the panel appears, and a car that never arrives fails the check
    // below instead of looping for ever.
    for (int i = 0; i < 60 * 50 && !shown("Complete Panel"); ++i) frames(1);
    EXPECT_TRUE(shown("Complete Panel")) << "car at z " << car()->transform().position().z;
    EXPECT_GT(CoinAder::CoinAdding, 0) << "no coin on the centre line was collected";
}

// A car that clips the end of a slalom barrier glances off it and drives on: the ends are
// rounded, so no corner catches the bumper.
TEST_F(ShippedGameplay, ACarClippingASlalomBarriersEndDrivesOnPastIt) {
    // All three overlaps are less than the car's half width of 0.9, so it clips the end and never
    // meets the barrier head-on with its middle. With 0.2 the middle starts at x = 0.1, with 0.6
    // at x = -0.3.
    for (const float overlap : {0.2f, 0.4f, 0.6f}) {
        SCOPED_TRACE(overlap);
        useShippedAssets();
        play(3, 0);
        seconds(0.5f);
        const rt::Vec3 barrier = world->find("Barrier 3.1")->transform().position();  // on the left (-x)
        // Needed for its height alone: the car keeps its own y when it is placed ten units before
        // the barrier.
        const rt::Vec3 start = car()->transform().position();
        // The car's left side (0.9 m from its middle) reaches `overlap` past the barrier's end at -0.6.
        car()->transform().setPosition({-0.6f + 0.9f - overlap, start.y, barrier.z - 10.0f});
        world->input().scripted().setAxis("Vertical", 1.0f);
        seconds(6.0f);
        // The car has to be five units beyond the barrier after six seconds, so one that is caught
        // on the end and stays there fails.
        EXPECT_GT(car()->transform().position().z, barrier.z + 5.0f);
    }
}

// The committed drives of tests/replays/coinstore/ (one a level, the slalom's steering included)
// still reach the finish: each ends by asking for the completion panel.
TEST_F(ShippedGameplay, EachCommittedDriveFinishesItsLevel) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        useShippedAssets();
        // Loaded without storing a level number, unlike play(). The script itself has to lead to
        // its level, which the last check of the loop confirms.
        ASSERT_TRUE(world->loadSceneNow("Gameplay"));
        const std::string file =
            std::string(STUNTGAME_ASSETS_DIR) + "/../tests/replays/coinstore/level-" + std::to_string(level) + ".txt";
        std::ifstream script(file);
        // A missing file must stop the test here, since reading from a stream that failed to open
        // would give the driver no commands at all.
        ASSERT_TRUE(script) << file;
        std::ostringstream out, err;
        // The driver steps the world by the same frame length as the other tests and writes its
        // answers to out, where the check below looks for them.
        automation::ScriptDriver driver(*world, out, err, kFrame);
        EXPECT_EQ(driver.runScript(script), 0) << err.str();
        // The raw string keeps the quotes readable. The answer is compared as text, so the order
        // of its fields and the spacing matter as well as the value.
        EXPECT_NE(out.str().find(R"({"get":"active","name":"Complete Panel","value":true})"), std::string::npos)
            << out.str();
        EXPECT_TRUE(shown("Level " + std::to_string(level)));
    }
}

}  // namespace

// The two main menus: the panel menu with its bike garage and purchases, and the simple menu
// with the stored music switch; both open the store and social links.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CanvesController.h"
#include "screens/MainMenuControler.h"

namespace {

// Turns the waits into frame counts: two seconds less two frames is 118 frames, and three more
// make 121, just past the mark.
constexpr int kFramesPerSecond = 60;

// Records, for each address opened, how many clicks had been played by then.
class ClickCountingOpener : public rt::AddressOpener {
public:
    explicit ClickCountingOpener(rt::World& world) : world_(world) {}
    void open(const std::string& address) override {
        // Clicks are the one-shot sounds recorded since the events were last cleared, so a test
        // clears them before the press it wants to measure.
        int clicks = 0;
        for (const auto& e : world_.audio().events()) clicks += e.kind == rt::AudioEvent::Kind::OneShot;
        opened.push_back({address, clicks});
    }
    struct Opened {
        std::string address;
        int clicksBefore;
    };
    // In the order of the calls and with repeats kept, so the size shows how often a handler
    // opened something.
    std::vector<Opened> opened;

private:
    // The world's services own this opener, so the reference points back to the world that holds
    // it and stays valid as long as the opener lives.
    rt::World& world_;
};

class MenuTest : public TestWorld {
protected:
    // Loads a menu and hands the test empty records: the opener is put in after the load, the
    // first frame runs, and then the sounds and log lines from start-up are dropped.
    void loadMenu(const char* scene) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        auto opener = std::make_unique<ClickCountingOpener>(*world);
        // Taken before the move, because the unique_ptr is empty afterwards.
        links = opener.get();
        world->services().setAddressOpener(std::move(opener));
        frames(1);
        world->audio().clearEvents();
        logLines();
    }
    // find passes over switched-off objects, so a result means the object is on. A name that does
    // not exist reads as off too, so a misspelt one would pass an EXPECT_FALSE.
    bool active(const char* name) const { return world->find(name) != nullptr; }
    int clicks() const { return count(rt::AudioEvent::Kind::OneShot); }
    int count(rt::AudioEvent::Kind kind) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : world->audio().events()) n += e.kind == kind;
        return n;
    }
    rt::PreferenceStore& prefs() { return world->prefs(); }
    // Names of the objects that are on together with all their parents. Objects sharing a name
    // count once.
    std::set<std::string> activeNames() const {
        std::set<std::string> out;
        for (const auto& o : world->objects()) {
            if (o->activeInHierarchy()) out.insert(o->name());
        }
        return out;
    }

    // Not owned: the world's services hold the opener, and the pointer is null until a menu has
    // been opened.
    ClickCountingOpener* links = nullptr;
};

// --- CanvesController ---

class PanelMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Set before the load, so a test can tell that opening the menu puts it back to 0.
        CanvesController::BikeNo = 2;  // left over from an earlier visit
        loadMenu("menus_panels");
        menu = world->findObjectOfType<CanvesController>();
        ASSERT_NE(menu, nullptr);
    }
    // Calls the handler directly with the button's name. No touch is involved, so a button on a
    // closed panel can be pressed as well.
    void press(const std::string& button) { menu->ButtonController(button); }

    CanvesController* menu = nullptr;
};

TEST_F(PanelMenu, PurchasesSpendTheExactPriceOrShowTheMessageForTwoSeconds) {
    const struct {
        int coins;
        const char* button;
        const char* ownedKey;
        const char* ownedValue;
        bool bought;
        int coinsAfter;
    } cases[] = {
        {99, "BuyButtonTwo", "BikeNoTwo", "TrueTwo", false, 99},
        {100, "BuyButtonTwo", "BikeNoTwo", "TrueTwo", true, 0},
        {249, "BuyButtonThree", "BikeNoThree", "TrueThree", false, 249},
        {250, "BuyButtonThree", "BikeNoThree", "TrueThree", true, 0},
        {400, "BuyButtonThree", "BikeNoThree", "TrueThree", true, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        // All cases share one menu, so coins and both ownership keys are put back before each
        // press.
        prefs().setInt("TotalCoins", c.coins);
        prefs().setString("BikeNoTwo", "");
        prefs().setString("BikeNoThree", "");
        press(c.button);
        // Buying one bike must not mark the other as owned.
        const std::string otherKey = std::string(c.ownedKey) == "BikeNoTwo" ? "BikeNoThree" : "BikeNoTwo";
        EXPECT_EQ(prefs().getString(otherKey), "");
        EXPECT_EQ(prefs().getInt("TotalCoins"), c.coinsAfter);
        EXPECT_EQ(prefs().getString(c.ownedKey), c.bought ? c.ownedValue : "");
        EXPECT_EQ(active("CongoPanel"), c.bought);
        EXPECT_EQ(active("NoCashPanel"), !c.bought);
        // Stops at 118 frames, just short of two seconds. The three frames further down pass the
        // mark, and with both messages gone the next case starts without a leftover one.
        frames(2 * kFramesPerSecond - 2);
        EXPECT_TRUE(active("CongoPanel") || active("NoCashPanel")) << "still shown just before 2 s";
        frames(3);
        EXPECT_FALSE(active("CongoPanel"));
        EXPECT_FALSE(active("NoCashPanel"));
    }
}

TEST_F(PanelMenu, BikeTwoFirstLeavesTooFewCoinsForBikeThree) {
    prefs().setInt("TotalCoins", 250);
    press("BuyButtonTwo");
    // Waits until the first purchase's message has gone, so the panels checked at the end belong
    // to the second attempt.
    frames(3 * kFramesPerSecond);
    press("BuyButtonThree");
    // 250 less 100 leaves 150, which is under the price of 250, so the second press takes nothing.
    EXPECT_EQ(prefs().getInt("TotalCoins"), 150);
    EXPECT_EQ(prefs().getString("BikeNoTwo"), "TrueTwo");
    EXPECT_EQ(prefs().getString("BikeNoThree"), "");
    EXPECT_TRUE(active("NoCashPanel"));
    EXPECT_FALSE(active("CongoPanel"));
}

TEST_F(PanelMenu, TheCoinLabelStartsWithABlankAndOwnedBikesLoseLockAndBuyButton) {
    // Found while the label is on and used again after each purchase, as the scene stays loaded
    // throughout.
    auto* label = world->find("Coins")->getComponent<rt::Text>();
    EXPECT_EQ(label->text, " 0");
    // Nothing owned: the marks keep the state the scene gave them.
    EXPECT_TRUE(active("LockTwo") && active("BuyTwo") && active("LockThree") && active("BuyThree"));
    EXPECT_FALSE(active("OwnedTwo") || active("OwnedThree"));

    prefs().setInt("TotalCoins", 100);
    press("BuyButtonTwo");
    EXPECT_TRUE(active("BuyTwo")) << "the buy button goes in the next frame";
    // The coin label and the ownership marks follow the stored values in the next frame, not
    // during the press itself.
    frames(1);
    EXPECT_EQ(label->text, " 0");
    EXPECT_FALSE(active("BuyTwo") || active("LockTwo"));
    EXPECT_TRUE(active("OwnedTwo"));
    EXPECT_TRUE(active("LockThree") && active("BuyThree"));

    // The coins are written straight to the store while the menu is open. The press has to work
    // from that value: 1250 less 250 leaves 1000.
    prefs().setInt("TotalCoins", 1250);
    press("BuyButtonThree");
    frames(1);
    EXPECT_EQ(label->text, " 1000");
    EXPECT_FALSE(active("BuyThree") || active("LockThree"));
    EXPECT_TRUE(active("OwnedThree"));
    EXPECT_FALSE(active("OwnedTwo")) << "with both owned only bike three's mark shows";
}

TEST_F(PanelMenu, NextWrapsAfterTheThirdBikeAndBackHoldsAtTheFirst) {
    EXPECT_EQ(CanvesController::BikeNo, 0) << "the menu starts on bike one";
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        press("ButtonNext");
        shown.push_back(CanvesController::BikeNo);
    }
    // Starting from 0, the step after 2 returns to 0, so four presses end on the second bike.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    // Only the next arrow writes the number to the log. Reading the lines empties it, so the later
    // check covers the two back presses alone.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"BikeNoIs:1", "BikeNoIs:2", "BikeNoIs:0", "BikeNoIs:1"}));
    press("ButtonBack");
    EXPECT_EQ(CanvesController::BikeNo, 0);
    press("ButtonBack");
    EXPECT_EQ(CanvesController::BikeNo, 0);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PanelMenu, EachPanelButtonSwitchesExactlyItsPanelsModeAndBike) {
    // Each row names the panels the press must open and close. Any other object whose state
    // changes fails the comparison of the whole set.
    const struct {
        const char* button;
        std::set<std::string> on;
        std::set<std::string> off;  // switched on before the press, so that closing shows
        const char* mode;           // null: left as it was
        int bikeIs;                 // -1: not stored
    } cases[] = {
        {"Play", {"ModePanel"}, {"MainPanel"}, nullptr, -1},
        {"Garage", {"GaragePanel", "Garage3D"}, {"MainPanel"}, nullptr, -1},
        {"Quit", {"QuitPanel"}, {"MainPanel"}, nullptr, -1},
        {"No", {"MainPanel"}, {"QuitPanel"}, nullptr, -1},
        {"LevelMode", {"LevelPanel"}, {"MainPanel", "ModePanel"}, "LevelMode", -1},
        {"Env01", {"EnvOnePanel"}, {"EnvTwoPanel", "MainPanel"}, "Env01", -1},
        {"Env02", {"EnvTwoPanel"}, {"EnvOnePanel", "MainPanel"}, "Env02", -1},
        {"OKOne", {"MainPanel"}, {"GaragePanel", "Garage3D"}, nullptr, 0},
        {"OKTwo", {"MainPanel"}, {"GaragePanel", "Garage3D"}, nullptr, 1},
        {"OKThree", {"MainPanel"}, {"GaragePanel", "Garage3D"}, nullptr, 2},
        {"play", {}, {"QuitPanel"}, nullptr, -1},  // names are compared exactly: nothing happens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh load gives each row the scene's own starting state. The menu object belongs to
        // the scene, so the pointer has to be fetched again after it.
        ASSERT_TRUE(world->loadSceneNow("menus_panels"));
        frames(1);
        menu = world->findObjectOfType<CanvesController>();
        // Puts the panels into the opposite of what the press should do. Without this, a panel
        // that was already open or closed would pass even if the button did nothing.
        for (const auto& o : world->objects()) {
            if (c.off.count(o->name())) o->setActive(true);
            if (c.on.count(o->name())) o->setActive(false);
        }
        // Taken after that preparation, then corrected by the row's changes, so it describes the
        // full state wanted after the press.
        std::set<std::string> expected = activeNames();
        // This mode and the bike number 9 below are values no row stores, so finding them
        // afterwards proves the button left them alone.
        CanvesController::ModeSelection = "FreeMode";
        prefs().setInt("BikeIs", 9);
        press(c.button);
        // The misspelt name must change nothing, so for it the state before the press is the state
        // expected after.
        if (std::string(c.button) != "play") {
            for (const auto& name : c.off) expected.erase(name);
            expected.insert(c.on.begin(), c.on.end());
        }
        EXPECT_EQ(activeNames(), expected);
        EXPECT_EQ(CanvesController::ModeSelection, c.mode ? c.mode : "FreeMode");
        // Bike 0 is a real choice, which is why -1 marks the rows that store none.
        EXPECT_EQ(prefs().getInt("BikeIs"), c.bikeIs < 0 ? 9 : c.bikeIs);
    }
}

TEST_F(PanelMenu, FreeModeLoadsTheStuntSceneTwoSecondsAfterThePress) {
    press("FreeMode");
    EXPECT_EQ(CanvesController::ModeSelection, "FreeMode");
    EXPECT_TRUE(active("LoadingPanel"));
    EXPECT_FALSE(active("MainPanel") || active("ModePanel"));
    frames(2 * kFramesPerSecond - 2);
    // The load is looked for in the log, where a request shows up even if the scene itself cannot
    // be loaded.
    EXPECT_FALSE(loadAsked(logLines(), "CarStuntGame"));
    frames(3);
    EXPECT_TRUE(loadAsked(logLines(), "CarStuntGame"));
}

TEST_F(PanelMenu, RandomDrawsEveryLayoutAndLoadsNothing) {
    std::set<int> drawn;
    // Sixty draws among three values: if they are equally likely, the chance of missing one is
    // below one in ten billion.
    for (int i = 0; i < 60; ++i) {
        press("Random");
        drawn.insert(CanvesController::RandomFreeMode);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    // Longer than the two seconds FreeMode waits, so a load started in the same way would have
    // shown by now.
    frames(3 * kFramesPerSecond);
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(world->sceneName(), "menus_panels");
    EXPECT_EQ(activeNames().count("LoadingPanel"), 0u);
}

TEST_F(PanelMenu, BackButtonsShowLoadingForThreeSecondsThenTheirPanel) {
    const struct {
        const char* button;
        const char* closed;
        const char* shownAfter;
    } cases[] = {
        {"BackLevelSelec", "LevelPanel", "ModePanel"},
        {"BackGarage", "GaragePanel", "MainPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(world->loadSceneNow("menus_panels"));
        frames(1);
        menu = world->findObjectOfType<CanvesController>();
        // The panel to be closed starts on and the one to be shown starts off, so both changes can
        // be seen. The 3D display is switched on for both rows.
        for (const auto& o : world->objects()) {
            if (o->name() == c.closed || o->name() == "Garage3D") o->setActive(true);
            if (o->name() == c.shownAfter) o->setActive(false);
        }
        press(c.button);
        EXPECT_FALSE(active(c.closed));
        EXPECT_TRUE(active("LoadingPanel"));
        // The target panel must stay hidden for the whole wait: 178 frames are just under three
        // seconds, and 181 are just over.
        frames(3 * kFramesPerSecond - 2);
        EXPECT_TRUE(active("LoadingPanel"));
        EXPECT_FALSE(active(c.shownAfter));
        frames(3);
        EXPECT_FALSE(active("LoadingPanel"));
        EXPECT_TRUE(active(c.shownAfter));
    }
    // Checked after the loop because the garage row comes last and is the one that has to close
    // it.
    EXPECT_FALSE(active("Garage3D")) << "the garage's 3D display closes with it";
}

TEST_F(PanelMenu, BackFromLevelModeLoadsTheGarageSceneAtOnce) {
    press("BackLevelMode");
    // No wait applies here: the request has to be in the log after a single frame.
    frames(1);
    EXPECT_TRUE(loadAsked(logLines(), "Vehical SelectionExport"));
}

TEST_F(PanelMenu, WaitingEndsAtOnceForOtherButtons) {
    world->find("MainPanel")->setActive(false);
    // find does not see a switched-off object, so the panel is looked up in the full list.
    for (const auto& o : world->objects()) {
        if (o->name() == "LoadingPanel") o->setActive(true);
    }
    // Starts the waiting routine directly with a name it has no panel for. Four seconds later,
    // past the usual three, the loading panel is still up and the main panel still closed.
    menu->startRoutine(menu->WaitingFun("Play"));
    frames(4 * kFramesPerSecond);
    EXPECT_TRUE(active("LoadingPanel"));
    EXPECT_FALSE(active("MainPanel"));
}

TEST_F(PanelMenu, SoundSwitchesOnlyTheCameraSourceAndStoresNothing) {
    auto* face = world->find("SoundToggle")->getComponent<rt::Image>();
    auto* cameraSource = rt::Camera::main(*world)->object().getComponent<rt::AudioSource>();
    // Remembered before the first press, so the second can be shown to bring back the same
    // picture.
    const auto onSprite = face->sprite;
    press("Sound");
    EXPECT_EQ(face->sprite, menu->OffSound);
    EXPECT_FALSE(cameraSource->enabled());
    press("Sound");
    EXPECT_EQ(face->sprite, onSprite);
    EXPECT_TRUE(cameraSource->enabled());
    // Asks whether the key exists, since reading it with a fallback could not tell a stored value
    // from a missing one.
    EXPECT_FALSE(prefs().hasKey("sound"));
    EXPECT_TRUE(SoundManager::Instance->audio_source->enabled()) << "the music player is not this scene's camera";
}

TEST_F(PanelMenu, LinkButtonsOpenTheirAddressOnceWithoutAClick) {
    const struct {
        const char* button;
        const char* address;
    } cases[] = {
        {"MoreApps", "https://store.example.com/store/apps/developer?id=Stunt+Ride+Works"},
        {"Rate", "https://store.example.com/store/apps/details?id=com.stuntrideworks.bikestunts"},
        {"FaceBook", "https://social.example.com/StuntRideWorks-100200300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptied for each row, so a size of 1 means this press opened exactly one address.
        links->opened.clear();
        press(c.button);
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened[0].address, c.address);
    }
    // Covers all three presses, as the sound events were last cleared when the menu was loaded.
    EXPECT_EQ(clicks(), 0);
}

TEST_F(PanelMenu, YesQuitsTheApp) {
    EXPECT_FALSE(world->quitRequested());
    press("Yes");
    EXPECT_TRUE(world->quitRequested());
}

// --- MainMenuControler ---

class SimpleMenu : public MenuTest {
protected:
    // Opens the simple menu with a stored music setting, where a negative number leaves the key
    // unwritten. The setting has to be in place before the load, because the menu acts on it when
    // it starts.
    void open(int storedSound) {
        if (storedSound >= 0) prefs().setInt("sound", storedSound);
        ASSERT_TRUE(world->loadSceneNow("menus_main"));
        auto opener = std::make_unique<ClickCountingOpener>(*world);
        links = opener.get();
        world->services().setAddressOpener(std::move(opener));
        // Cleared before the first frame, unlike in loadMenu, so that the music started in that
        // frame stays in the record and can be counted.
        world->audio().clearEvents();
        frames(1);
        menu = world->findObjectOfType<MainMenuControler>();
        ASSERT_NE(menu, nullptr);
    }
    bool musicPlays() const { return SoundManager::Instance->audio_source->isPlaying(); }

    MainMenuControler* menu = nullptr;
};

TEST_F(SimpleMenu, StartPlaysTheMusicUnlessStoredOffAndAlwaysShowsTheOnButton) {
    const struct {
        int stored;  // -1: never written
        bool plays;
    } cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The old world is destroyed before the static fields are reset, and the new one is built
        // after that, so nothing static passes from one row to the next.
        world.reset();
        rt::StaticFields::resetAll();
        world = makeWorld();
        open(c.stored);
        EXPECT_EQ(musicPlays(), c.plays);
        // Counts the start itself as well as the state, so music started twice would fail.
        EXPECT_EQ(count(rt::AudioEvent::Kind::Play), c.plays ? 1 : 0);
        EXPECT_TRUE(active("MusicOn"));
        EXPECT_FALSE(active("MusicOff"));
        EXPECT_TRUE(world->keepScreenAwake());
    }
}

TEST_F(SimpleMenu, TheMusicSwitchIsStoredAndSwapsItsButtonsWithoutAClick) {
    open(-1);
    world->audio().clearEvents();
    menu->SoundOff();
    EXPECT_FALSE(musicPlays());
    // The fallback is the opposite of the value wanted, so a key that was never written fails. The
    // check after SoundOn uses 0 for the same reason.
    EXPECT_EQ(prefs().getInt("sound", 1), 0);
    EXPECT_TRUE(active("MusicOff"));
    EXPECT_FALSE(active("MusicOn"));
    menu->SoundOn();
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(prefs().getInt("sound", 0), 1);
    EXPECT_TRUE(active("MusicOn"));
    EXPECT_FALSE(active("MusicOff"));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(SimpleMenu, PanelHandlersClickThenSwitchTheirPanel) {
    open(-1);
    using Handler = void (MainMenuControler::*)();
    // The order matters: the rows that close a panel rely on the row before having opened it.
    const struct {
        const char* name;
        Handler handler;
        const char* panel;
        bool shown;
    } cases[] = {
        {"OnExit", &MainMenuControler::OnExit, "ExitPanel", true},
        {"OnNo", &MainMenuControler::OnNo, "ExitPanel", false},
        {"OnCredit", &MainMenuControler::OnCredit, "Credits", true},
        {"OnCreditback", &MainMenuControler::OnCreditback, "Credits", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->audio().clearEvents();
        // std::invoke rather than (field->*method)(): g++ 12 with -fsanitize=vptr miscompiles that
        // form on a field of the fixture and calls through an unset `this` (docs/testing.md).
        std::invoke(c.handler, menu);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(active(c.panel), c.shown);
    }
}

TEST_F(SimpleMenu, PlayShowsLoadingAndLoadsVehicleSelection) {
    open(-1);
    world->audio().clearEvents();
    // Drops the lines written while opening, so the load found below was asked for by OnPlay.
    logLines();
    menu->OnPlay();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(active("LoadingPanel"));
    // The loading panel shows at once, but the load request is looked for after one frame.
    frames(1);
    EXPECT_TRUE(loadAsked(logLines(), "VehicleSelection"));
}

TEST_F(SimpleMenu, YesClicksAndQuits) {
    open(-1);
    world->audio().clearEvents();
    menu->OnYes();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(SimpleMenu, LinkHandlersClickOnceThenOpenTheirAddressOnce) {
    open(-1);
    using Handler = void (MainMenuControler::*)();
    const struct {
        const char* name;
        Handler handler;
        const char* address;
    } cases[] = {
        {"OnMoreApps", &MainMenuControler::OnMoreApps,
         "https://store.example.com/store/search?q=Stunt%20Ride%20Works%20games&hl=en"},
        {"OnIcon1", &MainMenuControler::OnIcon1,
         "https://store.example.com/store/apps/details?id=com.stuntrideworks.rooftopriders"},
        {"OnIcon2", &MainMenuControler::OnIcon2,
         "https://store.example.com/store/apps/details?id=com.stuntrideworks.canyonjump"},
        {"OnIcon3", &MainMenuControler::OnIcon3,
         "https://store.example.com/store/apps/details?id=com.stuntrideworks.monsterramps"},
        {"OnRateUs", &MainMenuControler::OnRateUs,
         "https://store.example.com/store/apps/details?id=com.stuntrideworks.carstunts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each row, so the click counted by the opener and the total
        // at the end belong to this handler alone.
        world->audio().clearEvents();
        links->opened.clear();
        std::invoke(c.handler, menu);
        // Has to stop the test on failure, since the lines below read the first entry.
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened[0].address, c.address);
        EXPECT_EQ(links->opened[0].clicksBefore, 1) << "the click plays before the address opens";
        EXPECT_EQ(clicks(), 1);
    }
}

}  // namespace

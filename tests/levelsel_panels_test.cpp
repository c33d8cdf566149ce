// The level panels of the main menu: which levels they open from the stored progress, what a
// level press stores and loads, and the completion panel's "Next" once every level is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "levelsel_kit.h"
#include "persistence/SavedKeys.h"
#include "platform/ads/OfflineAds.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "screens/LevelSelectionScript.h"

namespace {

// The tests follow a level press from the stored progress to the delayed scene load. Progress is
// written before load(), because the panels read it as they start; game time is then moved with
// runSeconds, and results are read from buttons, overlays, static level picks and the log.
// logLines() hands out each line once, so a call whose result is dropped just empties the log
// before the next check.
constexpr int kLevels = 15;

class LevelPanels : public LevelScreenTest {
protected:
    // The log is left untouched here, unlike the audio events, so that a test can still read what
    // the panels wrote while starting.
    void load(const char* scene = "levelsel_panels") {
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(1);
        world->audio().clearEvents();
    }

    // The indices a panel opened: buttons made interactable, or lock overlays switched off.
    std::vector<int> openButtons(const std::string& prefix, int count) const {
        std::vector<int> open;
        for (int i = 0; i < count; ++i) {
            if (named(prefix + std::to_string(i)).getComponent<rt::Button>()->interactable) open.push_back(i);
        }
        return open;
    }
    std::vector<int> openLocks(int count) const {
        std::vector<int> open;
        for (int i = 0; i < count; ++i) {
            if (!named("Lock" + std::to_string(i)).activeSelf()) open.push_back(i);
        }
        return open;
    }
    bool press(const std::string& button) { return named(button).getComponent<rt::Button>()->click(); }

    // A last index of 2 gives {0, 1, 2}, and -1 gives an empty list, which stands for no open
    // level.
    static std::vector<int> upTo(int last) {
        std::vector<int> out;
        for (int i = 0; i <= last; ++i) out.push_back(i);
        return out;
    }
    static int count(const std::vector<std::string>& lines, const std::string& text) {
        // Whole lines are compared, so "New Level4" and "NewLevel4" are counted apart; the
        // motorbike test relies on this to tell the two panels' loads from each other.
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    rt::PreferenceStore& prefs() { return world->prefs(); }
};

TEST_F(LevelPanels, EachPanelOpensTheLevelsUpToTheStoredProgress) {
    const struct {
        const char* what;
        std::optional<int> unlockstatus;
        const char* allUnlock;
        // Indices start at 0, so a progress of 3 opens four levels, 0 to 3, and 15 or 40 stops at
        // index 14.
        int lastOpen;  // -1: none
    } cases[] = {
        {"first run", std::nullopt, "", 0},
        {"three levels done", 3, "", 3},
        {"all fifteen done", 15, "OK", kLevels - 1},
        {"progress past the last button", 40, "", kLevels - 1},
        {"every level open whatever the progress", 2, "OK", kLevels - 1},
        {"a negative progress", -1, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::StaticFields::resetAll();
        world = makeWorld();
        // An empty optional leaves the key unwritten, which is how the first run differs from a
        // stored number.
        if (c.unlockstatus) prefs().setInt(keys::unlockstatus, *c.unlockstatus);
        prefs().setString(keys::allUnlock, c.allUnlock);
        load();
        const std::vector<std::string> lines = logLines();

        EXPECT_EQ(openButtons("Monster", kLevels), upTo(c.lastOpen));
        EXPECT_EQ(openButtons("Bike", kLevels), upTo(c.lastOpen));
        EXPECT_EQ(openLocks(kLevels), upTo(c.lastOpen));
        // Wrapping the pointer in a string compares the text rather than addresses. The line only
        // has to appear at least once, since more than one panel may write it.
        EXPECT_EQ(count(lines, "Now Working") > 0, std::string(c.allUnlock) == "OK");
    }
}

TEST_F(LevelPanels, APanelWithFewerButtonsThanLevelsOpensTheOnesItHas) {
    // Both the progress and the "OK" flag ask for more levels than the three present, so the
    // panels must stop at their own last button.
    prefs().setInt(keys::unlockstatus, 20);
    prefs().setString(keys::allUnlock, "OK");
    load("levelsel_short");

    EXPECT_EQ(openButtons("Bike", 3), upTo(2));
    EXPECT_EQ(openLocks(3), upTo(2));
}

TEST_F(LevelPanels, AVehicleLevelPressAsksForABannerClicksAndLoadsGamePlayThreeSecondsLater) {
    prefs().setInt(keys::unlockstatus, 3);
    load();
    // Casting to a reference throws if the world runs another ad service, so the request count
    // below cannot come from a null pointer.
    auto& ads = dynamic_cast<rt::OfflineAds&>(world->services().ads());
    logLines();

    EXPECT_FALSE(press("Monster5")) << "a locked level cannot be pressed";
    ASSERT_TRUE(press("Monster2"));
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 2);
    EXPECT_EQ(ads.loadRequests(rt::AdFormat::Banner), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(named("MonsterLoading").activeSelf());

    // The two runs bracket the delay: nothing may be asked for by 2.95 s, and the load must have
    // come by 3.05 s.
    runSeconds(2.95f);
    EXPECT_TRUE(loadsAsked().empty());
    runSeconds(0.1f);
    const std::vector<std::string> lines = logLines();
    EXPECT_EQ(scenesAsked(lines), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(count(lines, "LevelIs:2"), 0) << "this panel logs nothing";
}

TEST_F(LevelPanels, AMotorbikeLevelPressLogsTheIndexAndLoadsCarStuntGameThreeSecondsLater) {
    const struct {
        const char* panel;
        bool hasButtons;  // the overlay panel is pressed by calling its handler
        const char* loading;
        const char* loadLine;
    } cases[] = {
        {"buttons", true, "BikeLoading", "New Level4"},
        {"lock overlays", false, "LockLoading", "NewLevel4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        rt::StaticFields::resetAll();
        world = makeWorld();
        prefs().setInt(keys::unlockstatus, 4);
        load();
        logLines();

        if (c.hasButtons) {
            ASSERT_TRUE(press("Bike4"));
        } else {
            world->findObjectOfType<LevelSelectionScript>()->BtnControllerSelection(4);
        }
        // Both panels store the pick in the same static field, so this check serves the button row
        // and the overlay row alike.
        EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 4);
        EXPECT_EQ(count(logLines(), "LevelIs:4"), 1);
        EXPECT_TRUE(named(c.loading).activeSelf());
        EXPECT_EQ(clicks(), 0);

        runSeconds(2.95f);
        // Reading the log here also empties it, so the count of 1 below belongs to the last 0.1 s
        // alone.
        EXPECT_EQ(count(logLines(), c.loadLine), 0);
        runSeconds(0.1f);
        const std::vector<std::string> lines = logLines();
        EXPECT_EQ(count(lines, c.loadLine), 1);
        EXPECT_EQ(scenesAsked(lines), std::vector<std::string>{"CarStuntGame"});
    }
}

TEST_F(LevelPanels, ASecondPressBeforeTheLoadQueuesAnotherLoadAndTheLastPickIsPlayed) {
    prefs().setInt(keys::unlockstatus, 6);
    load();
    ASSERT_TRUE(press("Bike1"));
    runSeconds(1.0f);
    ASSERT_TRUE(press("Bike6"));
    logLines();

    // The presses come at 0 s and 1 s, so their loads fall due at 3 s and 4 s. This run ends at
    // 3.1 s, between the two. The first load already logs level 6, because the line takes the
    // shared pick at load time and the second press has replaced the 1.
    runSeconds(2.1f);  // the first press's load
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(count(lines, "New Level6"), 1);
    EXPECT_EQ(scenesAsked(lines).size(), 1u);
    runSeconds(1.0f);  // the second press's
    lines = logLines();
    EXPECT_EQ(count(lines, "New Level6"), 1);
    EXPECT_EQ(scenesAsked(lines).size(), 1u);
    EXPECT_EQ(LevelSelectionNewWorking::LevelIs, 6);
}

// --- CanvesManager ---

class CompletionPanel : public LevelScreenTest {};

TEST_F(CompletionPanel, AllFifteenDoneStoresAllUnlockAndKeepsNextHidden) {
    const struct {
        int unlockstatus;
        const char* allUnlock;
        bool nextShown;
    } cases[] = {
        {14, "", true},
        {15, "OK", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlockstatus);
        // A fresh world for each row keeps the "OK" stored by one progress value from reaching
        // another row.
        world = makeWorld();
        world->prefs().setInt(keys::unlockstatus, c.unlockstatus);
        ASSERT_TRUE(world->loadSceneNow("levelsel_complete"));
        frames(1);
        EXPECT_EQ(world->prefs().getString(keys::allUnlock), c.allUnlock);
        EXPECT_EQ(named("Next").activeSelf(), c.nextShown);

        // Switching the button on by hand checks that hiding is not a one-time step at start: with
        // progress 15 the next frame must switch it off again, while with 14 it stays on.
        named("Next").setActive(true);  // the completion panel opening again
        frames(1);
        EXPECT_EQ(named("Next").activeSelf(), c.nextShown) << "hidden in later attempts too";
    }
}

}  // namespace

// Completion of a "GamePlay" level: the poll of the finish flag, the coins, the score post, the
// level index and "unlockstatus", and the loading overlay before the completion panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TestWorld.h"
#include "audio/SetOffAllAudio.h"
#include "level/BodyTriggerFail.h"
#include "level/CoinAder.h"
#include "level/LevelComCall.h"
#include "level/TimerScript.h"
#include "persistence/SavedKeys.h"
#include "platform/leaderboard/FailingLeaderboard.h"
#include "platform/leaderboard/LocalLeaderboard.h"
#include "platform/services/PlatformServices.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"

namespace {

constexpr int kLastLevel = 9;  // complete_gameplay has levels 0 to 9
// tests/assets/services.json: the player is signed in to this board.
const char* const kBoard = "complete-test-board";

// Tests set up the statics and preferences, call startLevel(), then step with runUntil(). Times
// count from the level's start, and log lines pile up in `lines` until a test clears them.
class LevelCompletion : public TestWorld {
protected:
    void startLevel() {
        ASSERT_TRUE(world->loadSceneNow("complete_gameplay"));
        frames(1);  // the completion component starts here
        // Taken after the first frame, because the component's waits begin there and not at
        // loading.
        startTime = world->time().time;
    }

    double sinceStart() const { return world->time().time - startTime; }

    // Runs frames until `done` holds and returns the seconds since the level started (-1 if it
    // never did within `limit` seconds). The log lines written meanwhile are kept in `lines`.
    double runUntil(const std::function<bool()>& done, double limit = 30) {
        // The limit counts from the level's start, not from this call: a call made at 12 s with
        // the default limit has 18 s left.
        while (sinceStart() < limit) {
            frames(1);
            // Collected before `done` is asked, so the condition can see what this very frame
            // logged.
            for (auto& line : logLines()) lines.push_back(line);
            if (done()) return sinceStart();
        }
        return -1;
    }
    double runUntilLine(const std::string& line) {
        // Whole lines are compared, so waiting for "Ok" does not stop at "Ok OF OY". Lines from
        // earlier calls count too: one already seen ends the wait after a single frame.
        return runUntil([this, line] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
    }

    bool isActive(const std::string& name) const {
        for (const auto& o : world->objects()) {
            // The state in the hierarchy is used, so an object under a parent that is switched off
            // counts as inactive.
            if (o->name() == name) return o->activeInHierarchy();
        }
        // Without this failure a misspelt name would read as inactive and quietly satisfy an
        // EXPECT_FALSE.
        ADD_FAILURE() << "no object " << name;
        return false;
    }

    // Needs a loaded level with a LevelComCall in it, as the result is dereferenced unchecked.
    LevelComCall& completion() { return *world->findObjectOfType<LevelComCall>(); }

    int pref(const char* key) const { return world->prefs().getInt(key, 0); }

    double startTime = 0;
    std::vector<std::string> lines;
};

// The timeline is: flag up at 4 s, handled at 10 s, overlay at 12 s, panel at 16 s. The coins take
// Points from 500 to 500 + 150 = 650, and both the level index and unlockstatus go from 3 to 4.
TEST_F(LevelCompletion, AFinishTouchedAt4sIsHandledAtTheFirstPollAt10sThenLoadingThenPanel) {
    world->prefs().setInt(keys::Points, 500);
    world->prefs().setInt(keys::unlockstatus, 3);
    CoinAder::CoinAdding = 150;
    TimerScript::ReturnFromUpdate = true;
    LevelSelectionEnv01::LevelIsMonster = 3;
    startLevel();

    runUntil([this] { return sinceStart() >= 4; });
    BodyTriggerFail::finish = true;
    const double poll = runUntilLine("Ok OF OY");
    // Events fall on frame boundaries, so a wait can end up to about a frame off; one and a half
    // frames allow for that.
    EXPECT_NEAR(poll, 10.0, 1.5 * kFrame);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ok OF OY", "Score post Success", "Ok"}));
    EXPECT_EQ(pref(keys::Points), 650);
    EXPECT_FALSE(TimerScript::ReturnFromUpdate);
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 4);
    EXPECT_EQ(pref(keys::unlockstatus), 4);
    EXPECT_FALSE(BodyTriggerFail::finish);
    EXPECT_FALSE(isActive("Loading Overlay"));

    const double loading = runUntil([this] { return isActive("Loading Overlay"); });
    EXPECT_NEAR(loading - poll, 2.0, 1.5 * kFrame);
    EXPECT_FALSE(isActive("Completion Panel"));
    EXPECT_FALSE(SetOffAllAudio::AudioBool);

    const double panel = runUntilLine("Ok OF");
    EXPECT_NEAR(panel - loading, 4.0, 1.5 * kFrame);
    EXPECT_TRUE(isActive("Completion Panel"));
    EXPECT_FALSE(isActive("Loading Overlay"));
    EXPECT_TRUE(SetOffAllAudio::AudioBool);

    // Three more seconds, to about 19 s, would reveal a second award of coins or a second log
    // line.
    runUntil([this, panel] { return sinceStart() >= panel + 3; });
    EXPECT_EQ(pref(keys::Points), 650) << "the completion is handled once";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ok OF OY"), 1);
}

TEST_F(LevelCompletion, AVehicleThatLostTheLevelWinsNothingByRollingOverTheLine) {
    const struct {
        const char* how;
        // Each case has one reason to lose: health below zero with plenty of time, or health left
        // but 0.5 s on the countdown, which runs out long before the poll at 10 s.
        float health, timeLeft;
    } cases[] = {{"health gone", -0.2f, 60.0f}, {"countdown out", 0.4f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        lines.clear();
        world->prefs().setInt(keys::Points, 500);
        LevelSelectionEnv01::LevelIsMonster = 3;
        CoinAder::CoinAdding = 150;
        startLevel();
        BodyTriggerFail* car = world->findObjectOfType<BodyTriggerFail>();
        ASSERT_NE(car, nullptr);
        // Set after startLevel(), since the car is part of the scene that it loads.
        car->health = c.health;
        TimerScript::timeLeft = c.timeLeft;
        BodyTriggerFail::finish = true;
        // Two seconds past the poll, so the raised flag has been looked at by then.
        runUntil([this] { return sinceStart() >= 12; });
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ok OF OY"), 0);
        EXPECT_EQ(pref(keys::Points), 500);
        EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 3);
        EXPECT_FALSE(BodyTriggerFail::finish) << "the next level starts without a win carried over";
        // The countdown is static and outlives the scene, so it is put back before the next case
        // loads its level.
        TimerScript::timeLeft = 90;
    }
}

TEST_F(LevelCompletion, NothingHappensBeforeTheFinishFlagIsUp) {
    startLevel();
    runUntil([this] { return sinceStart() >= 15; });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 0);
    // Stricter than reading 0, which pref() also returns for a missing key: nothing may have been
    // written at all.
    EXPECT_FALSE(world->prefs().hasKey(keys::Points));
}

TEST_F(LevelCompletion, TheScoreIsPostedOnlyWhenSignedInAndTheOutcomeIsLogged) {
    const struct {
        const char* name;
        // Takes the world because the local board stores its scores in that world's own
        // preferences, and each case builds a new world.
        std::function<std::unique_ptr<rt::Leaderboard>(rt::World&)> board;  // null: the one from the settings
        std::vector<std::string> lines;
    } cases[] = {
        {"signed in", nullptr, {"Ok OF OY", "Score post Success", "Ok"}},
        {"signed out",
         [](rt::World& w) { return std::make_unique<rt::LocalLeaderboard>(w.prefs(), false); },
         {"Ok OF OY", "Ok"}},
        {"failing",
         [](rt::World&) { return std::make_unique<rt::FailingLeaderboard>(); },
         {"Ok OF OY", "Score post Failed", "Ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        rt::StaticFields::resetAll();
        world = makeWorld();
        lines.clear();
        // An empty function tests false and leaves the board from the settings in place. The
        // exchange is made before the level starts.
        if (c.board) world->services().setLeaderboard(c.board(*world));
        world->prefs().setInt(keys::Points, 40);
        CoinAder::CoinAdding = 100;
        startLevel();
        BodyTriggerFail::finish = true;
        runUntilLine("Ok");
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, 1) << "the completion goes on either way";
        // The signed-out case lists two lines, so the size is checked first; only a successful
        // post leaves a score on the board.
        const bool posted = c.lines.size() == 3 && c.lines[1] == "Score post Success";
        // The posted score is the total after the level's coins are added, 40 + 100 = 140, not the
        // 100 alone. The default of -1 tells "nothing stored" from a real score.
        EXPECT_EQ(world->prefs().getInt(rt::LocalLeaderboard::keyFor(kBoard), -1), posted ? 140 : -1);
    }
}

TEST_F(LevelCompletion, UnlockstatusRisesToTheNewIndexAndNeverFalls) {
    // The new index is the old one plus 1, but at most 9; unlockstatus becomes the larger of
    // itself and the new index. From 8 with unlockstatus 2 both become 9; from 15 with 20 the
    // index becomes 9 and 20 stays.
    const struct {
        int index, unlock;
        int newIndex, newUnlock;
    } cases[] = {
        {3, 7, 4, 7},
        {7, 7, 8, 8},
        {0, 0, 1, 1},
        {kLastLevel - 1, 2, kLastLevel, kLastLevel},
        {kLastLevel, 3, kLastLevel, kLastLevel},  // the last level: the index stays on it
        {kLastLevel, 20, kLastLevel, 20},
        {15, 20, kLastLevel, 20},  // an index past the levels comes back to the last
    };
    startLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.index) + ", unlockstatus " + std::to_string(c.unlock));
        LevelSelectionEnv01::LevelIsMonster = c.index;
        world->prefs().setInt(keys::unlockstatus, c.unlock);
        // Raised again for each row, because handling a completion lowers it. Calling
        // CheckComPanl() directly avoids the 10 s wait for the poll.
        BodyTriggerFail::finish = true;
        completion().CheckComPanl();
        EXPECT_EQ(LevelSelectionEnv01::LevelIsMonster, c.newIndex);
        EXPECT_EQ(pref(keys::unlockstatus), c.newUnlock);
    }
}

TEST_F(LevelCompletion, NextAfterTheLastLevelSetsUpTheLastLevelAgain) {
    CanvesController::ModeSelection = "Env01";
    LevelSelectionEnv01::LevelIsMonster = kLastLevel;
    startLevel();
    // Shows that the index picks the level in this mode; without it the same check after the
    // reload would prove little.
    ASSERT_TRUE(isActive("Level 9"));
    BodyTriggerFail::finish = true;
    completion().CheckComPanl();

    ASSERT_TRUE(world->loadSceneNow("complete_gameplay"));  // what "Next" does
    frames(1);
    EXPECT_TRUE(isActive("Level 9"));
    // Reads the log directly because logLines() gives the text without its level. An index past
    // the last level would be likely to show up here as an error.
    for (const auto& line : rt::Log::take()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    EXPECT_EQ(pref(keys::unlockstatus), kLastLevel);
}

}  // namespace

// Whole attempts on the attempt track, played through the automation driver as a player would:
// the throttle held on the on-screen controls, over the coins and both checkpoints to the finish.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"

namespace {

using Json = nlohmann::json;

class Attempt : public TestWorld {
protected:
    // Runs the script and returns its answers, one JSON value per printed line.
    std::vector<Json> run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        automation::ScriptDriver driver(*world, out, err, kFrame);
        EXPECT_EQ(driver.runScript(in), 0) << err.str();
        std::vector<Json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
        return answers;
    }
    Json ask(const std::string& query) {
        const auto answers = run(query + "\n");
        return answers.size() == 1 ? answers[0]["value"] : Json();
    }

    // Starts level 5 (index 4) with the throttle held; unlockstatus 3 and 500 coins saved.
    // `setUp` runs once the track is loaded.
    void startRiding(const std::string& setUp = "") {
        run("set static LevelSelectionNewWorking.LevelIs 4\n"
            "pref set unlockstatus int 3\n"
            "pref set TotalCoins int 500\n"
            "scene attempt_Track\n" +
            setUp +
            "frames 30\n"
            "touch 0 began 1160 120   # the throttle button\n");
    }

    // Rides frame by frame until the query answers `value`; false when 40 s of game pass first.
    bool rideUntil(const std::string& query, const Json& value) {
        for (int frame = 0; frame < 2400; ++frame) {
            if (run("frames 1\n" + query + "\n")[0]["value"] == value) return true;
        }
        return false;
    }
};

TEST_F(Attempt, ARideOverTheCoinsAndBothCheckpointsFinishesTheLevel) {
    startRiding();
    ASSERT_TRUE(rideUntil("get timescale", 0.25));
    const double finished = world->time().fixedTime;  // the step whose contacts ran the finish
    EXPECT_EQ(ask("get static CoinAder.CoinAdding"), 150);
    EXPECT_EQ(ask("get static Checkpoint.lastPoint"), "Checkpoint 2");
    EXPECT_EQ(ask("get active Coin 1"), nullptr) << "collected coins are gone";
    EXPECT_EQ(ask("get static LevelSelectionNewWorking.LevelIs"), 5);
    EXPECT_EQ(ask("pref get unlockstatus int"), 5);
    EXPECT_EQ(ask("pref get TotalCoins int"), 650);

    ASSERT_TRUE(rideUntil("get active Level Complete", true));
    EXPECT_GE(world->time().time, finished + 0.52);
    EXPECT_LT(world->time().time, finished + 0.52 + kFrame * 0.25 + 1e-9);
    const auto after =
        run("get active GamePlayPanel\n"
            "get active TouchControlsCanvas\n"
            "get position body\n"
            "wait 2\n"
            "get position body\n"
            "get timescale\n");
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0]["value"], false);
    EXPECT_EQ(after[1]["value"], false);
    EXPECT_EQ(after[2]["value"], after[3]["value"]) << "the bike stopped where its collector left the finish";
    EXPECT_EQ(after[4]["value"], 0.25);
}

// The beam lies beside the track; put across it after the checkpoints, it takes the rider. The
// riderless bike rolls on over the finish, which ignores it.
TEST_F(Attempt, ACrashBanksTheCoinsOnceAndTheBikeRestartedAtTheLastCheckpointFinishes) {
    startRiding("move Crash Beam 52 1.75 0\n");
    ASSERT_TRUE(rideUntil("get static Motorcycle_Controller.crash", true));
    const double crashed = world->time().fixedTime;
    EXPECT_EQ(ask("get static Checkpoint.lastPoint"), "Checkpoint 2");
    EXPECT_EQ(ask("get static CoinAder.CoinAdding"), 150);
    EXPECT_EQ(ask("get active CheckPointBtn"), false);

    ASSERT_TRUE(rideUntil("pref get TotalCoins int", 650));
    EXPECT_GE(world->time().time, crashed + 1.4);
    EXPECT_LT(world->time().time, crashed + 1.4 + kFrame + 1e-9);
    EXPECT_GT(ask("get scale LevelFail")[0].get<double>(), 1.0) << "the fail panel is open";
    EXPECT_EQ(ask("get active GamePlayPanel"), false);
    EXPECT_GT(ask("get position body")[0].get<double>(), ask("get position Finish Line")[0].get<double>() + 1.0);
    EXPECT_EQ(ask("get static LevelSelectionNewWorking.LevelIs"), 4);
    EXPECT_EQ(ask("get timescale"), 1.0);
    ASSERT_TRUE(rideUntil("get active CheckPointBtn", true));
    EXPECT_GE(world->time().time, crashed + 2.8);
    EXPECT_LT(world->time().time, crashed + 2.8 + 2 * kFrame);

    // What the fail panel's checkpoint button does with the attempt (its panel is not built yet).
    CoinAder::CoinAdding = 0;
    Checkpoint::Reset();
    const auto restarted =
        run("move Crash Beam 52 1.75 20\n"
            "frames 1\n"
            "get position tag:Player\n"
            "get static Motorcycle_Controller.crash\n"
            "axis Vertical 1   # the touch controls went with the fail panel\n");
    ASSERT_EQ(restarted.size(), 2u);
    EXPECT_EQ(restarted[0]["value"], Json::array({45.0, 1.5, 0.0}));
    EXPECT_EQ(restarted[1]["value"], false);

    ASSERT_TRUE(rideUntil("get timescale", 0.25));
    EXPECT_EQ(ask("get static LevelSelectionNewWorking.LevelIs"), 5);
    EXPECT_EQ(ask("pref get unlockstatus int"), 5);
    EXPECT_EQ(ask("pref get TotalCoins int"), 650) << "the coins were banked once, at the crash";
    EXPECT_TRUE(rideUntil("get active Level Complete", true));
}

}  // namespace

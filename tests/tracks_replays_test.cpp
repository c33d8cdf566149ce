// Every committed replay under tests/replays/ (bike and car levels alike) still rides to the
// finish on the shipped assets, played exactly as `stuntgame --headless --replay FILE` plays it,
// and stays small; and every shipped level has one (tests/replays/levels.json lists them).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/ReplayRunner.h"
#include "platform/assets/Assets.h"
#include "platform/core/StaticFields.h"

namespace {

namespace fs = std::filesystem;

// Resolves the ".." without requiring the folder to exist, so a missing folder causes no exception
// while the program's globals are initialised.
const fs::path kReplays = fs::weakly_canonical(fs::path(STUNTGAME_ASSETS_DIR) / ".." / "tests" / "replays");

// Runs while tests are being registered, where an assertion has no test to fail, so a missing
// folder gives an empty list. Paths are relative with forward slashes, and sorted because
// directory iteration has no fixed order.
std::vector<std::string> committedReplays() {
    std::vector<std::string> files;
    if (!fs::is_directory(kReplays)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(kReplays)) {
        if (entry.is_regular_file() && entry.path().extension() == ".replay") {
            files.push_back(fs::relative(entry.path(), kReplays).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class CommittedReplay : public testing::TestWithParam<std::string> {
protected:
    // A replay runs the game inside this process, so its static fields would otherwise carry over
    // into the next replay.
    void TearDown() override { rt::StaticFields::resetAll(); }
};

TEST_P(CommittedReplay, StillFinishes) {
    const std::string file = (kReplays / GetParam()).string();
    std::ostringstream out;
    // A return of 0 says only that the file could be played. Whether the ride reached the finish
    // is in the JSON written to the stream, which is checked next.
    ASSERT_EQ(replay::runReplay(file, rt::defaultAssetsDir(), out), 0) << GetParam() << " cannot be played";
    const auto outcome = nlohmann::json::parse(out.str());
    EXPECT_EQ(outcome.at("outcome"), "finished") << GetParam() << " no longer finishes: " << out.str();
    // Input changes only: a minute of play fits in 5 KB.
    const double minutes = outcome.at("time").get<double>() / 60.0;
    // The allowance grows with the time played: a ride of 30 s may take up to 2560 bytes.
    EXPECT_LE(static_cast<double>(fs::file_size(file)), 5120.0 * minutes) << GetParam() << " is too big";
}

// The final poses the browser build is compared by: the same run gives the same digest, another
// run another one, and the outcome fields stay as they were.
TEST(ReplayPoses, TheDigestRepeatsForARunAndTellsTwoRunsApart) {
    auto play = [](const std::string& name) {
        std::ostringstream out;
        EXPECT_EQ(replay::runReplay((kReplays / name).string(), rt::defaultAssetsDir(), out, true), 0) << name;
        rt::StaticFields::resetAll();
        return nlohmann::json::parse(out.str());
    };
    const auto first = play("bike/env02-level-01.replay");
    const auto again = play("bike/env02-level-01.replay");
    const auto other = play("bike/env02-level-02.replay");
    EXPECT_GT(first.at("bodies").get<int>(), 0);
    EXPECT_EQ(first.at("poses").get<std::string>().size(), 16u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.at("poses"), other.at("poses"));
    EXPECT_EQ(first.at("outcome"), "finished");
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The length of the level array `field` of the first `component` in the file's objects.
size_t levelCount(const fs::path& file, const std::string& component, const std::string& field) {
    const nlohmann::json data = readJson(file);
    // A template holds one root under "object" and a scene holds a list under "objects"; both
    // become the same list of objects still to visit.
    std::vector<nlohmann::json> objects =
        data.contains("object") ? std::vector{data["object"]} : data["objects"].get<std::vector<nlohmann::json>>();
    while (!objects.empty()) {
        // Copied, because pop_back destroys the element. Objects are taken from the back, so if
        // two held the component, the later sibling or its children would be found first.
        const nlohmann::json o = objects.back();
        objects.pop_back();
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c["class"] == component) return c["fields"][field].size();
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) objects.push_back(child);
    }
    // A component that is not found counts as 0 levels, which the caller's check for more than 0
    // turns into a failure.
    return 0;
}

TEST(LevelProofs, EveryShippedLevelHasAReplay) {
    const fs::path assets = rt::defaultAssetsDir();
    const struct {
        const char* what;
        std::string scene, mode;
        size_t levels;
    } families[] = {
        {"bike levels", "CarStuntGame", "Env02",
         levelCount(assets / "templates/track/BikeLevels.json", "LevelManager", "levels")},
        {"level-mode courses", "CarStuntGame", "LevelMode",
         levelCount(assets / "templates/track/BikeHurdles.json", "OpenHurdelsLevel", "levels")},
        {"car levels", "GamePlay", "Env01",
         levelCount(assets / "templates/track/CarLevels.json", "levelManager", "Levels")},
        {"coin-store courses", "Gameplay", "",
         levelCount(assets / "scenes/CoinStoreGameplay.json", "GameplayLevelSetup", "Levels")},
    };
    const nlohmann::json listed = readJson(kReplays / "levels.json")["levels"];
    for (const auto& family : families) {
        SCOPED_TRACE(family.what);
        ASSERT_GT(family.levels, 0u);
        std::vector<bool> proven(family.levels, false);
        for (const auto& level : listed) {
            if (level["scene"] != family.scene) continue;
            const auto& set = level.value("set", nlohmann::json::object());
            if (set.value("CanvesController.ModeSelection", "") != family.mode) continue;
            const int index = family.scene == "Gameplay"   ? level["pref"]["LeveNo"].get<int>() - 1
                              : family.scene == "GamePlay" ? set["LevelSelectionEnv01.LevelIsMonster"].get<int>()
                                                           : set["LevelSelectionNewWorking.LevelIs"].get<int>();
            ASSERT_TRUE(index >= 0 && index < static_cast<int>(family.levels)) << level.dump();
            EXPECT_TRUE(fs::exists(kReplays / level["replay"].get<std::string>())) << level["replay"];
            proven[index] = true;
        }
        for (size_t i = 0; i < proven.size(); ++i) EXPECT_TRUE(proven[i]) << "level index " << i << " has no replay";
    }
}

// What a car level or coin-store course needs is measured by tools/prove_levels.py, the simplest
// input first, and written beside its replay. The first two of a family teach; from the third on
// the throttle alone must not be enough.
TEST(LevelProofs, CarLevelsAfterTheSecondNeedMoreThanTheThrottle) {
    const std::set<std::string> measured = {"throttle only", "needs steering", "needs tilt"};
    const nlohmann::json listed = readJson(kReplays / "levels.json")["levels"];  // kept: the loop reads into it
    for (const auto& level : listed) {
        const std::string scene = level["scene"];
        if (scene != "GamePlay" && scene != "Gameplay") continue;
        SCOPED_TRACE(level["replay"].get<std::string>());
        const int index = scene == "Gameplay" ? level["pref"]["LeveNo"].get<int>() - 1
                                              : level["set"]["LevelSelectionEnv01.LevelIsMonster"].get<int>();
        ASSERT_TRUE(level.contains("input")) << "no input recorded";
        const std::string input = level["input"];
        EXPECT_TRUE(measured.count(input)) << "input \"" << input << "\" is none the prover writes";
        if (index >= 2) {
            EXPECT_NE(input, "throttle only") << "level index " << index;
        }
    }
}

// What each bike level's reference ride needed, as tools/prove_levels.py recorded it: the first two
// levels of a family teach and may be ridden on the throttle alone, every later one needs lean,
// and one whose track is made for flips ("flips" in the level file) has a ride that flips.
TEST(LevelProofs, BikeLevelsPastTheTeachingOnesNeedLeanAndTheFlipLevelsAFlip) {
    const nlohmann::json tracks = readJson(fs::path(rt::defaultAssetsDir()) / "levels/CarStuntGame.json");
    const std::map<std::string, nlohmann::json> families = {{"Env02", tracks["levels"]},
                                                            {"LevelMode", tracks["hurdles"]["levels"]}};
    const nlohmann::json listed = readJson(kReplays / "levels.json")["levels"];  // kept: the loop reads into it
    for (const auto& level : listed) {
        if (level["scene"] != "CarStuntGame") continue;
        SCOPED_TRACE(level["replay"].get<std::string>());
        const auto& family = families.at(level["set"]["CanvesController.ModeSelection"].get<std::string>());
        const int index = level["set"]["LevelSelectionNewWorking.LevelIs"].get<int>();
        const std::string input = level.value("input", "");
        if (index >= 2) EXPECT_NE(input, "throttle only");
        if (family.at(index).value("flips", false)) EXPECT_EQ(input, "needs flips");
    }
}

// Test names may hold only letters, digits and underscores, so "a/b-1.replay" becomes
// "a_b_1_replay". Paths that differ only in punctuation would get the same name, which the
// framework rejects. The cast is needed because isalnum is undefined for negative values.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Replays, CommittedReplay, testing::ValuesIn(committedReplays()), testName);
// Without this the framework reports a failure when the list of replays is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommittedReplay);

}  // namespace

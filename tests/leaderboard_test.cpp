// The leaderboards behind the platform interface, and the services settings file that names
// the board and says whether the player is signed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/leaderboard/FailingLeaderboard.h"
#include "platform/leaderboard/LocalLeaderboard.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServiceSettings.h"

namespace {

// Reports and returns what the callback was told (nullopt when it never ran).
std::optional<bool> report(rt::Leaderboard& board, int score, const std::string& id) {
    std::optional<bool> outcome;
    // The callback writes to a local variable by reference, so this helper suits boards that
    // answer before reportScore returns. A later answer would write to a variable that no longer
    // exists.
    board.reportScore(score, id, [&outcome](bool success) { outcome = success; });
    return outcome;
}

// Gives every saved-game key of the game a value of its type.
void fillGameKeys(rt::PreferenceStore& store) {
    // The values 77, 7.5 and "kept" are repeated in expectGameKeysKept(), so the two functions
    // must change together.
    for (const auto& entry : keys::defaults) {
        switch (entry.type) {
        case keys::Type::Int: store.setInt(entry.key, 77); break;
        case keys::Type::Float: store.setFloat(entry.key, 7.5f); break;
        case keys::Type::String: store.setString(entry.key, "kept"); break;
        }
    }
    // These keys are built from a number; number 3 stands in for the rest.
    store.setString(keys::car(3), "bought");
    store.setInt(keys::vehicleType(3), 77);
    store.setInt(keys::vehicle(3), 77);
}

void expectGameKeysKept(const rt::PreferenceStore& store) {
    for (const auto& entry : keys::defaults) {
        SCOPED_TRACE(entry.key);
        switch (entry.type) {
        case keys::Type::Int: EXPECT_EQ(store.getInt(entry.key), 77); break;
        // Exact comparison works because 7.5 has an exact binary form.
        case keys::Type::Float: EXPECT_EQ(store.getFloat(entry.key), 7.5f); break;
        case keys::Type::String: EXPECT_EQ(store.getString(entry.key), "kept"); break;
        }
    }
    EXPECT_EQ(store.getString(keys::car(3)), "bought");
    EXPECT_EQ(store.getInt(keys::vehicleType(3)), 77);
    EXPECT_EQ(store.getInt(keys::vehicle(3)), 77);
}

TEST(LocalLeaderboard, EachBoardKeepsItsBestScoreBesideTheGamesOwnKeys) {
    const auto store = rt::makeMemoryStore();
    // Filled before the board is created, so a key overwritten by the board's construction would
    // be noticed as well as one overwritten by a report.
    fillGameKeys(*store);
    rt::LocalLeaderboard board(*store, true);

    EXPECT_EQ(report(board, 300, "Points"), true);
    EXPECT_EQ(report(board, 200, "Points"), true) << "a lower score is still a successful report";
    EXPECT_EQ(report(board, 500, "TotalCoins"), true);
    // The best of 300 and 200 is kept, and the 500 reported to the other board does not leak into
    // this one.
    EXPECT_EQ(board.bestScore("Points"), 300);
    EXPECT_EQ(board.bestScore("TotalCoins"), 500);
    expectGameKeysKept(*store);
}

TEST(LocalLeaderboard, AReportFailsAndKeepsNothingWhenSignedOutOrWithoutABoard) {
    const struct {
        bool signedIn;
        // Each case breaks one condition: the first has a board but no signed-in player, the
        // second a signed-in player but no board id.
        const char* id;
    } cases[] = {{false, "board"}, {true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("signed in ") + (c.signedIn ? "yes" : "no") + ", board \"" + c.id + "\"");
        // A new store for each case, so the key check at the end cannot find something left by the
        // previous one.
        const auto store = rt::makeMemoryStore();
        rt::LocalLeaderboard board(*store, c.signedIn);
        EXPECT_EQ(board.isSignedIn(), c.signedIn);
        // An empty optional does not equal false, so this also fails if the callback never ran: a
        // refused report must still be answered.
        EXPECT_EQ(report(board, 300, c.id), false);
        EXPECT_FALSE(store->hasKey(rt::LocalLeaderboard::keyFor(c.id)));
    }
}

TEST(FailingLeaderboard, IsSignedInAndFailsEveryReport) {
    rt::FailingLeaderboard board;
    // Being signed in matters: code that posts only for a signed-in player gets as far as the
    // report and meets the failure.
    EXPECT_TRUE(board.isSignedIn());
    EXPECT_EQ(report(board, 300, "board"), false);
}

class ServiceSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::setEcho(false);
        // Emptied so that the lines taken later come from the test itself; the tests count them.
        rt::Log::clear();
        // A directory left by an interrupted run that had the same process id would otherwise
        // bring its old settings file along.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before load() reads it. An existing file is overwritten.
    void write(const std::string& text) const { std::ofstream(dir + "/services.json") << text; }

    // The process id keeps test processes running at the same time out of each other's files.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("services_settings_" + std::to_string(::getpid()))).string();
};

TEST_F(ServiceSettingsFile, KeysLeftOutKeepTheirDefaults) {
    write(R"({"ads": {"android": {"bannerId": "b"}}, "leaderboard": {"id": "board"}})");
    const rt::ServiceSettings settings = rt::ServiceSettings::load(dir);
    EXPECT_EQ(settings.android.bannerId, "b");
    EXPECT_EQ(settings.android.appId, "");
    EXPECT_EQ(settings.leaderboard.id, "board");
    EXPECT_FALSE(settings.leaderboard.signedIn);
    // Compared with a default-constructed struct, so this test still holds when the default
    // changes.
    EXPECT_EQ(settings.offlineAds.fillSeconds, rt::OfflineAdsSettings{}.fillSeconds);
    // Leaving keys out is normal and must not be logged.
    EXPECT_TRUE(rt::Log::take().empty());
}

TEST_F(ServiceSettingsFile, ABadFileIsRefusedWithOneMessageNamingTheFileAndTheKey) {
    // Each text has a single problem. The message gives the path of the offending key, with "/"
    // for the whole document; "bannerID" is refused because its case differs from "bannerId".
    const struct {
        const char* text;  // nullptr: no file
        const char* problem;
    } cases[] = {
        {nullptr, "services.json: missing"},
        {R"({"ads": )", "services.json: not JSON"},
        {R"([1])", "services.json: /: must be an object"},
        {R"({"ads": {"android": {"bannerID": "b"}}})", "services.json: /ads/android/bannerID: unknown key"},
        {R"({"leaderboard": {"id": "board", "signedIn": "yes"}})",
         "services.json: /leaderboard/signedIn: must be true or false"},
        {R"({"ads": {"offline": {"fillSeconds": -1}}})",
         "services.json: /ads/offline/fillSeconds: must be 0 or more seconds"},
        {R"({"ads": {"offline": {"reward": {"amount": "ten"}}}})",
         "services.json: /ads/offline/reward/amount: must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // Gives the nullptr case its missing file whatever ran before it. Removing a file that
        // does not exist is not an error.
        std::filesystem::remove(dir + "/services.json");
        if (c.text) write(c.text);
        const rt::ServiceSettings settings = rt::ServiceSettings::load(dir);
        const auto lines = rt::Log::take();
        // Asserted because lines[0] is read next. A failure here ends the whole test, not just
        // this case.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, rt::LogLevel::Error);
        EXPECT_NE(lines[0].text.find(dir + "/" + c.problem), std::string::npos) << lines[0].text;
        EXPECT_FALSE(settings.leaderboard.signedIn) << "a refused file leaves the player signed out";
        // The case with a bad "signedIn" carries a valid id, "board", which must not come through:
        // one bad key refuses the entire file, not just its own value.
        EXPECT_EQ(settings.leaderboard.id, "");
    }
}

}  // namespace

// Every committed replay under tests/replays/ (bike and car levels alike) still rides to the
// finish on the shipped assets, played exactly as `stuntgame --headless --replay FILE` plays it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/ReplayRunner.h"
#include "platform/assets/Assets.h"
#include "platform/core/StaticFields.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::weakly_canonical(fs::path(STUNTGAME_ASSETS_DIR) / ".." / "tests" / "replays");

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
    void TearDown() override { rt::StaticFields::resetAll(); }
};

TEST_P(CommittedReplay, StillFinishes) {
    const std::string file = (kReplays / GetParam()).string();
    std::ostringstream out;
    ASSERT_EQ(replay::runReplay(file, rt::defaultAssetsDir(), out), 0) << GetParam() << " cannot be played";
    const auto outcome = nlohmann::json::parse(out.str());
    EXPECT_EQ(outcome.at("outcome"), "finished") << GetParam() << " no longer finishes: " << out.str();
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Replays, CommittedReplay, testing::ValuesIn(committedReplays()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommittedReplay);

}  // namespace

// Every fuzzer seed, and every input that once crashed a fuzzer, run through the fuzzers' own
// entry points: each must come back (a refusal with a message is fine) without a throw. Under
// `make test-asan` the sanitizers check them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "platform/core/Log.h"
#include "platform/core/StaticFields.h"

namespace fuzz {
// Test names and failures show the fuzzer's name, not the bytes of its entry.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(STUNTGAME_TEST_ASSETS_DIR).parent_path() / "fuzz";

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
        }
    }
    return files;
}

class FuzzInputs : public ::testing::TestWithParam<fuzz::Target> {
protected:
    void SetUp() override {
        fuzz::prepareProcess();
        rt::Log::clear();
    }
    void TearDown() override {
        rt::Log::clear();
        rt::StaticFields::resetAll();
    }

    void runAll(const fs::path& folder) {
        for (const fs::path& file : filesIn(folder)) {
            SCOPED_TRACE(file.string());
            try {
                GetParam().run(contents(file));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "threw: " << e.what();
            }
        }
    }
};

TEST_P(FuzzInputs, EverySeedAndEveryInputThatOnceCrashedComesBack) {
    const fs::path seeds = kFuzzDir / GetParam().name;
    // The fuzzers start from these; an empty folder would leave a fuzzer guessing from nothing.
    ASSERT_FALSE(filesIn(seeds).empty()) << "no seeds in " << seeds;
    runAll(seeds);
    runAll(kFuzzDir / "regressions" / GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, FuzzInputs, ::testing::ValuesIn(fuzz::targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

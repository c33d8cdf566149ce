// The track tool: the shipped level templates are what the level files make, and a template
// edited by hand (or a level file changed without running the tool) is named by --check, and a
// broken level file is named without any template written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = sourceRoot();

// The level files and the templates they make, copied where a test may break them.
fs::path copyOfLevels(const std::string& name) {
    const fs::path copy = fs::temp_directory_path() / ("tracks_tool_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "templates");
    fs::copy(kRoot / "assets" / "levels", copy / "levels", fs::copy_options::recursive);
    fs::copy(kRoot / "assets" / "templates" / "track", copy / "templates" / "track", fs::copy_options::recursive);
    return copy;
}

TEST(TrackTool, CheckNamesEachStaleTemplateAndWritesNothing) {
    const fs::path copy = copyOfLevels("stale");
    const fs::path edited = copy / "templates" / "track" / "BikeHurdles.json";
    std::ofstream(edited, std::ios::app) << " ";
    const auto size = fs::file_size(edited);

    const ToolRun stale = runTool("tracks.py", "--check '" + copy.string() + "'");
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_NE(stale.output.find("BikeHurdles.json"), std::string::npos) << stale.output;
    EXPECT_EQ(stale.output.find("BikeLevels.json"), std::string::npos) << stale.output;
    EXPECT_EQ(fs::file_size(edited), size);

    EXPECT_EQ(runTool("tracks.py", "'" + copy.string() + "'").exitCode, 0);
    const ToolRun regenerated = runTool("tracks.py", "--check '" + copy.string() + "'");
    EXPECT_EQ(regenerated.exitCode, 0) << regenerated.output;
    fs::remove_all(copy);
}

}  // namespace

namespace {

TEST(TrackTool, ABrokenLevelFileIsNamedInOneLineAndNoTemplateIsWritten) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"style\": ", "not JSON"},
        {"no style", "{\"levels\": []}", "missing 'style'"},
        {"unknown segment",
         "{\"style\": {\"template\": \"templates/track/Broken\", \"rootComponent\": {\"class\": \"LevelManager\", "
         "\"field\": \"levels\"}}, \"levels\": [{\"name\": \"Level 1\", \"segments\": [{\"loop\": 3}]}]}",
         "Level 1: unknown segment"},
    };
    for (const Case& c : cases) {
        const fs::path copy = copyOfLevels("broken");
        fs::remove(copy / "templates" / "track" / "BikeLevels.json");
        std::ofstream(copy / "levels" / "Broken.json") << c.text;
        const ToolRun run = runTool("tracks.py", "'" + copy.string() + "'");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.output.find("Traceback"), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find("Broken.json: "), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(copy / "templates" / "track" / "BikeLevels.json"))
            << c.what << ": a template was written although a level file is broken";
        fs::remove_all(copy);
    }
}

}  // namespace

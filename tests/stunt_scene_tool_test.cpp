// The stunt scene's tool: the shipped scene is what the tool makes from the track templates, and
// a scene edited by hand (or templates changed without running the tool) is named by --check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = sourceRoot();

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StuntSceneTool, CheckNamesAStaleSceneAndWritesNothing) {
    const fs::path copy = fs::temp_directory_path() / ("stunt_scene_tool_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "templates" / "track");
    fs::create_directories(copy / "scenes");
    for (const char* name : {"BikeLevels.json", "BikeHurdles.json"}) {
        fs::copy_file(kRoot / "assets" / "templates" / "track" / name, copy / "templates" / "track" / name);
    }
    const fs::path scene = copy / "scenes" / "CarStuntGame.json";
    std::ofstream(scene) << "{\"objects\": []}\n";

    const ToolRun run = runTool("stunt_scene.py", "--check '" + copy.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("CarStuntGame.json"), std::string::npos) << run.output;
    EXPECT_EQ(contents(scene), "{\"objects\": []}\n");
    fs::remove_all(copy);
}

}  // namespace

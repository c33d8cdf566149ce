// The garage scenes tool: the four shipped scenes are what its tables make, and a scene edited by
// hand (or a table changed without running the tool) is named by --check, which writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

TEST(GarageScenesTool, CheckNamesTheStaleSceneAndWritesNothing) {
    const fs::path copy = fs::temp_directory_path() / ("garage_scenes_tool_" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "scenes");
    fs::copy_file(sourceRoot() / "assets" / "project.json", copy / "project.json");
    for (const char* file : {"Vehical SelectionExport", "VehicleSelection", "Levelselection", "CoinStoreGameplay"}) {
        fs::copy_file(sourceRoot() / "assets" / "scenes" / (std::string(file) + ".json"),
                      copy / "scenes" / (std::string(file) + ".json"));
    }
    const fs::path edited = copy / "scenes" / "Levelselection.json";
    std::ofstream(edited, std::ios::app) << " ";
    const auto size = fs::file_size(edited);

    const ToolRun run = runTool("garage_scenes.py", "--check " + quoted(copy));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Levelselection.json differs"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("CoinStoreGameplay.json"), std::string::npos) << run.output;
    EXPECT_EQ(fs::file_size(edited), size);
    fs::remove_all(copy);
}

}  // namespace

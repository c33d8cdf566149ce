// The garage scenes tool: the four shipped scenes are what its tables make, and a scene edited by
// hand (or a table changed without running the tool) is named by --check, which writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(STUNTGAME_ASSETS_DIR) / "..";

struct ToolRun {
    int exitCode;
    std::string output;
};

ToolRun runTool(const fs::path& assets, const std::string& flags) {
    const std::string command = "python3 '" + (kRoot / "tools" / "garage_scenes.py").string() + "' " + flags +
                                " '" + assets.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    ToolRun run{0, ""};
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GarageScenesTool, ShippedScenesAreUpToDate) {
    const ToolRun run = runTool(kRoot / "assets", "--check");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GarageScenesTool, CheckNamesTheStaleSceneAndWritesNothing) {
    const fs::path copy = fs::temp_directory_path() / ("garage_scenes_tool_" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "scenes");
    for (const char* scene : {"Vehical SelectionExport", "VehicleSelection", "Levelselection", "Gameplay"}) {
        fs::copy_file(kRoot / "assets" / "scenes" / (std::string(scene) + ".json"),
                      copy / "scenes" / (std::string(scene) + ".json"));
    }
    const fs::path edited = copy / "scenes" / "Levelselection.json";
    std::ofstream(edited, std::ios::app) << " ";
    const auto size = fs::file_size(edited);

    const ToolRun run = runTool(copy, "--check");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Levelselection.json differs"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Gameplay.json"), std::string::npos) << run.output;
    EXPECT_EQ(fs::file_size(edited), size);
    fs::remove_all(copy);
}

}  // namespace

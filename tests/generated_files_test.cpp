// Every generated asset is what its tool writes from its sources, so a hand edit of a generated
// file (or a source changed without running the tool) fails here instead of being lost at the
// tool's next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "ToolRun.h"

TEST(GeneratedFiles, AreWhatTheirToolsWrite) {
    const std::string assets = quoted(sourceRoot() / "assets");
    for (const char* tool : {"tracks.py", "stunt_scene.py", "gameplay_levels.py", "gameplay_scene.py", "make_menu.py",
                             "garage_scenes.py", "make_textures.py", "make_ui_skin.py", "make_models.py"}) {
        const ToolRun run = runTool(tool, "--check " + assets);
        EXPECT_EQ(run.exitCode, 0) << tool << ": " << run.output;
    }
}

// The tools share one layout that keeps short arrays on one line; a tool writing its own way
// would bring back scenes that are mostly lone numbers.
TEST(GeneratedFiles, KeepShortArraysOnOneLine) {
    const std::regex loneNumber(R"(^\s*-?[0-9][0-9.eE+-]*,?\s*$)");
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / "assets" / "scenes")) {
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_match(line, loneNumber)) continue;
            ADD_FAILURE() << entry.path().filename() << ":" << number << " holds a lone number: " << line;
            break;
        }
    }
}

// Every generated asset is what its tool writes from its sources, so a hand edit of a generated
// file (or a source changed without running the tool) fails here instead of being lost at the
// tool's next run.
#include <gtest/gtest.h>

#include "ToolRun.h"

TEST(GeneratedFiles, AreWhatTheirToolsWrite) {
    const std::string assets = quoted(sourceRoot() / "assets");
    for (const char* tool : {"tracks.py", "stunt_scene.py", "gameplay_levels.py", "gameplay_scene.py", "make_menu.py",
                             "garage_scenes.py", "make_textures.py"}) {
        const ToolRun run = runTool(tool, "--check " + assets);
        EXPECT_EQ(run.exitCode, 0) << tool << ": " << run.output;
    }
}

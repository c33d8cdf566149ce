// The tree checks out on a case-insensitive file system: no two of its paths differ only in case,
// so the scenes whose names do ("GamePlay" and "Gameplay") live in the files project.json gives
// them, and keep their names everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "TestWorld.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

bool isBuildOutput(const fs::path& top) {
    const std::string name = top.filename().string();
    return name == ".git" || name == "build" || name.rfind("build-", 0) == 0;
}

TEST(SourceTree, NoTwoPathsDifferOnlyInCase) {
    const fs::path root = sourceRoot();
    std::map<std::string, std::string> byFolded;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it.depth() == 0 && isBuildOutput(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string path = it->path().lexically_relative(root).generic_string();
        std::string folded = path;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto [seen, added] = byFolded.emplace(folded, path);
        EXPECT_TRUE(added) << path << " and " << seen->second << " differ only in case";
    }
    EXPECT_TRUE(byFolded.count("assets/scenes/gameplay.json"));  // the walk saw the scenes
}

class SceneFiles : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
    }
};

TEST_F(SceneFiles, NamesThatDifferOnlyInCaseOpenTheirOwnScenes) {
    const struct {
        const char* scene;
        const char* onlyHere;  // a root object the other scene does not have
    } scenes[] = {{"GamePlay", "Level Timer"}, {"Gameplay", "Start 1"}};
    for (const auto& [scene, onlyHere] : scenes) {
        ASSERT_TRUE(world->loadSceneNow(scene)) << scene << ": " << ::testing::PrintToString(logLines());
        EXPECT_EQ(world->sceneName(), scene);
        EXPECT_NE(named(onlyHere), nullptr) << scene;
    }
}

TEST_F(SceneFiles, AMovedSceneFileIsReachedOnlyByItsScenesName) {
    EXPECT_TRUE(world->sceneExists("Gameplay"));
    EXPECT_FALSE(world->sceneExists("CoinStoreGameplay"));
    EXPECT_FALSE(world->loadSceneNow("CoinStoreGameplay"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "scene \"CoinStoreGameplay\" not loaded: scenes/CoinStoreGameplay.json holds the scene \"Gameplay\"");
}

}  // namespace

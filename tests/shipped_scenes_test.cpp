// Every shipped scene loads cleanly, and the gameplay scenes open on the choice held in
// cross-scene state.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "level/Material_Texture_Change.h"
#include "level/TimerScript.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "screens/CanvesController.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"

namespace {

class ShippedScenes : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
    }

    // Looks at the first object with this name and counts its parents too: an object switched on
    // under a parent that is off is not active. A missing name is reported as a failure, so a
    // misspelt name cannot pass as merely inactive.
    bool active(const std::string& name) const {
        for (const auto& o : world->objects()) {
            if (o->name() == name) return o->activeInHierarchy();
        }
        ADD_FAILURE() << "no object \"" << name << "\"";
        return false;
    }

    // Loads a scene and runs its first frame (the starts).
    void open(const std::string& scene) {
        // A failed assertion here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(1);
    }
};

TEST_F(ShippedScenes, EverySceneLoadsWithoutAnError) {
    int scenes = 0;
    for (const std::string& name : shippedSceneNames()) {
        EXPECT_TRUE(world->loadSceneNow(name)) << name;
        frames(2);
        // Taken after each scene, so an error is reported under the scene that logged it.
        for (const auto& line : rt::Log::take()) {
            EXPECT_NE(line.level, rt::LogLevel::Error) << name << ": " << line.text;
        }
        ++scenes;
    }
    // Without this, an empty scene list would pass with nothing checked.
    EXPECT_GT(scenes, 0);
    EXPECT_TRUE(world->sceneExists(world->project().firstScene()));
}

TEST_F(ShippedScenes, CarStuntGameOpensOnTheChosenLevelOfEnvironmentTwo) {
    // The choice must be set before open, which loads the scene and runs its starts.
    CanvesController::ModeSelection = "Env02";
    // The index counts from 0, so 14 opens "Level 15". Checking that "Level 14" is off catches a
    // slip by one.
    LevelSelectionNewWorking::LevelIs = 14;
    open("CarStuntGame");
    EXPECT_TRUE(active("Environment Two"));
    EXPECT_FALSE(active("Environment One"));
    EXPECT_TRUE(active("Environment Set 2"));
    EXPECT_FALSE(active("Environment Set 3"));
    EXPECT_TRUE(active("Level 15"));
    EXPECT_FALSE(active("Level 14"));
    ASSERT_TRUE(world->renderSettings().skybox);
    EXPECT_EQ(world->renderSettings().skybox->path(), "materials/sky/Sky 2");
    // The progress slider moves the start marker on with the bike from the first frame.
    EXPECT_LT(glm::distance(world->findWithTag("Player")->transform().position(),
                            world->find("Start 15")->transform().position()),
              0.05f);
}

TEST_F(ShippedScenes, GamePlayOpensOnTheChosenLevelWithItsCountdownAndTextures) {
    CanvesController::ModeSelection = "Env02";
    // Counts from 0 as well: 3 opens "Level 4".
    LevelSelectionEnv01::LevelIsMonster = 3;
    open("GamePlay");
    EXPECT_TRUE(active("Environment Two"));
    EXPECT_TRUE(active("Obstacles Two"));
    EXPECT_TRUE(active("Level 4"));
    EXPECT_FLOAT_EQ(TimerScript::timeLeft, 40.0f);
    EXPECT_EQ(Material_Texture_Change::c, 1);
    // Fetches the material by path to see the texture the scene put on it, which relies on the
    // assets handing out the shared material.
    const auto track = world->assets().get<rt::Material>("materials/environment/Track");
    ASSERT_TRUE(track && track->mainTexture());
    EXPECT_EQ(track->mainTexture()->path(), "textures/environment/Ground Two");
}

// Sets no mode and no level, so it depends on that cross-scene state being at its defaults when it
// starts, not as the tests above set it.
TEST_F(ShippedScenes, WithoutAMenuChoiceNoEnvironmentIsSwitchedOn) {
    open("CarStuntGame");
    EXPECT_FALSE(active("Environment Set 1"));
    EXPECT_FALSE(active("Environment Two"));
    EXPECT_FALSE(active("Level 1"));
}

}  // namespace

// The first-ride hint of the first two levels of each level panel, on the shipped scenes: shown
// once, remembered in the saved game, gone after its seconds or at the player's first input.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "persistence/SavedKeys.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "screens/CanvesController.h"
#include "screens/FirstRideHint.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"

namespace {

// One row of the tests: a scene, the mode and level chosen before it loads, and a word expected in
// the hint. start turns a row into static choices and a loaded scene, and the helpers then look at
// the hint's box, its label and the component whose mode matches. says is dereferenced, so it must
// not be null.
struct Level {
    const char* scene;
    const char* mode;
    int index;
    const char* says;  // a word the hint must hold; empty: no hint on this level
};

class FirstRideHintOnShippedScenes : public TestWorld {
protected:
    // Both level statics get the same index, so one call serves either scene. They are written
    // before the load, so that the scene starts with them in place.
    void start(const Level& level) {
        CanvesController::ModeSelection = level.mode;
        LevelSelectionNewWorking::LevelIs = level.index;
        LevelSelectionEnv01::LevelIsMonster = level.index;
        ASSERT_TRUE(world->loadSceneNow(level.scene));
        frames(2);
    }
    // A scene without the box counts as not shown, so a row without a hint passes either way.
    bool boxShown() const {
        const rt::SceneObject* box = named("Hint Box");
        return box && box->activeInHierarchy();
    }
    const FirstRideHint* hintOf(const std::string& mode) const {
        for (const auto& o : world->objects()) {
            const FirstRideHint* hint = o->getComponent<FirstRideHint>();
            if (hint && hint->mode == mode) return hint;
        }
        return nullptr;
    }
    std::string hintText() const {
        const rt::SceneObject* label = named("Hint Label");
        const rt::Text* text = label ? label->getComponent<rt::Text>() : nullptr;
        return text ? text->text : "";
    }
};

TEST_F(FirstRideHintOnShippedScenes, TheFirstTwoLevelsOfEachPanelSayWhatToDoOnceAndNeverAgain) {
    const Level levels[] = {
        {"CarStuntGame", "Env02", 0, "GAS"}, {"CarStuntGame", "Env02", 1, "LEAN BACK"},
        {"CarStuntGame", "Env02", 2, ""},    {"CarStuntGame", "LevelMode", 1, "LEAN BACK"},
        {"CarStuntGame", "FreeMode", 0, ""}, {"GamePlay", "Env01", 0, "steer"},
        {"GamePlay", "Env01", 1, "TILT"},    {"GamePlay", "Env01", 5, ""},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(std::string(level.scene) + " " + level.mode + " " + std::to_string(level.index));
        useShippedAssets();
        start(level);
        const bool hinted = *level.says != '\0';
        EXPECT_EQ(boxShown(), hinted);
        if (hinted) {
            EXPECT_NE(hintText().find(level.says), std::string::npos) << hintText();
            EXPECT_EQ(world->prefs().getInt(keys::hintSeen(level.mode, level.index), 0), 1);
            const FirstRideHint* hint = hintOf(level.mode);
            ASSERT_NE(hint, nullptr);
            EXPECT_TRUE(hint->showing());
            // The box is checked half a second before its time is up and, after 1 s more, half a
            // second past it.
            frames(static_cast<int>((hint->seconds - 0.5f) / kFrame));
            EXPECT_TRUE(boxShown()) << "up until its seconds";
            frames(static_cast<int>(1.0f / kFrame));
            EXPECT_FALSE(boxShown()) << "gone after its seconds";
        }
        // useShippedAssets is not called again here, so the mark stored by the first start is
        // still there to keep the hint away.
        start(level);  // the same saved game: started again
        EXPECT_FALSE(boxShown()) << "shown once only";
    }
}

TEST_F(FirstRideHintOnShippedScenes, InputClosesItOnlyOnceItHasBeenUpLongEnoughToRead) {
    useShippedAssets();
    start({"CarStuntGame", "Env02", 0, "GAS"});
    world->input().scripted().setAxis("Vertical", 1.0f);  // the throttle held from the start
    frames(static_cast<int>(1.0f / kFrame));
    EXPECT_TRUE(boxShown()) << "still up after 1 s of throttle";
    // The throttle is never released: 1 s has passed already, so this runs on to kReadSeconds, and
    // the two extra frames make up for the cast rounding down.
    frames(static_cast<int>((FirstRideHint::kReadSeconds - 1.0f) / kFrame) + 2);
    EXPECT_FALSE(boxShown()) << "the input closes it once read";
}

}  // namespace

namespace {

// Stunt level 1 opens with a fly-over that hides the controls: the hint waits for it.
TEST_F(FirstRideHintOnShippedScenes, WaitsThroughTheFlyOverThatHidesTheControls) {
    useShippedAssets();
    start({"CarStuntGame", "LevelMode", 0, "GAS"});
    frames(static_cast<int>(3.0f / kFrame));
    EXPECT_FALSE(boxShown()) << "the fly-over is on";
    frames(static_cast<int>(9.0f / kFrame));
    EXPECT_TRUE(boxShown()) << "the controls are back, the hint with them";
    EXPECT_NE(hintText().find("GAS"), std::string::npos) << hintText();
    // No input is given in this test, so the hint has to go by its own time within these 7 s.
    frames(static_cast<int>(7.0f / kFrame));
    EXPECT_FALSE(boxShown());
}

}  // namespace

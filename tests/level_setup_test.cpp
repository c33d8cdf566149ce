// Level set-up on scene start: environments, skyboxes, level roots, start markers, countdowns and
// shared textures, from the mode and level chosen in the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "level/LevelHandling.h"
#include "level/Material_Texture_Change.h"
#include "level/OpenHurdelsLevel.h"
#include "level/TimerScript.h"
#include "platform/core/ClassRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "screens/CanvesController.h"
#include "screens/CanvesHandling.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"

namespace {

using States = std::map<std::string, bool>;  // object name -> expected active flag

// Helpers for scenes whose set-up runs in their first frame. A test chooses mode and level through
// class-wide fields, loads a scene, primes or records its state, runs one frame and compares. That
// order matters: priming before the load would touch the old scene, and priming after the frame
// would undo what is being checked.
class LevelSetUp : public TestWorld {
protected:
    // Any object of the world by name, active or not.
    rt::SceneObject* object(const std::string& name) const {
        for (const auto& o : world->objects()) {
            // The first match wins, so the names a test looks up must be unique within its scene.
            if (o->name() == name) return o.get();
        }
        return nullptr;
    }

    bool isOn(const std::string& name) const {
        const rt::SceneObject* o = object(name);
        // A missing object is reported here and then counts as off. An expectation of off would
        // match that answer, but the recorded failure still fails the test.
        EXPECT_NE(o, nullptr) << "no object \"" << name << "\"";
        return o && o->activeSelf();
    }

    // Sets every listed object to the opposite of what the set-up is expected to leave, so that
    // each expectation shows a switch the set-up made.
    void primeOpposite(const States& states) const {
        for (const auto& [name, on] : states) {
            rt::SceneObject* o = object(name);
            // Ends only this helper, not the calling test, which goes on with the remaining
            // objects unprimed and the failure recorded.
            ASSERT_NE(o, nullptr) << name;
            o->setActive(!on);
        }
    }

    void expectStates(const States& states) const {
        for (const auto& [name, on] : states) EXPECT_EQ(isOn(name), on) << name;
    }

    std::shared_ptr<rt::Material> material(const std::string& path) const {
        auto found = world->assets().get<rt::Material>(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    static std::string mainTexturePath(const rt::Material& m) {
        // A word instead of a null pointer lets a missing texture be compared and printed like a
        // path.
        const auto texture = m.mainTexture();
        return texture ? texture->path() : "none";
    }

    std::string skyboxPath() const {
        const auto& sky = world->renderSettings().skybox;
        return sky ? sky->path() : "none";
    }

    // Everything the set-up components could touch, as text, so that a difference reads plainly.
    std::string sceneState() const {
        // Numbers are written with the stream's default six significant digits, so a smaller
        // movement goes unnoticed. What is not written here, such as the size of an object or its
        // components' own fields, is not compared either.
        std::ostringstream out;
        for (const auto& o : world->objects()) {
            const rt::Vec3 p = o->transform().position();
            const rt::Quat q = o->transform().rotation();
            out << o->name() << (o->activeSelf() ? " on" : " off") << " at " << p.x << ' ' << p.y << ' ' << p.z
                << " turned " << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z << '\n';
        }
        out << "skybox " << skyboxPath() << '\n';
        for (const char* path : {"materials/lvl_ground", "materials/lvl_wall"}) {
            // The result is dereferenced at once, so both materials have to exist in the test
            // assets, even for scenes that do not use them.
            out << path << " shows " << mainTexturePath(*material(path)) << '\n';
        }
        for (const auto& name : rt::StaticFields::names())
            out << name << " = " << rt::StaticFields::get(name)->dump() << '\n';
        return out.str();
    }

    static int errorCount() {
        int errors = 0;
        // Taking the lines empties the log, so a second call counts only errors logged since the
        // first. The comparison adds 1 for each error and 0 for other levels.
        for (const auto& line : rt::Log::take()) errors += line.level == rt::LogLevel::Error;
        return errors;
    }

    // Finds the method through the class registry, so a method missing from it fails the test. The
    // class name must be that of the component passed in, as nothing here compares the two.
    static void callByName(rt::Component& component, const char* className, const char* methodName,
                           const rt::MethodArg& arg = {}) {
        const rt::ClassInfo* info = rt::ClassRegistry::find(className);
        ASSERT_NE(info, nullptr) << className;
        const rt::MethodInfo* method = info->method(methodName);
        ASSERT_NE(method, nullptr) << className << "." << methodName;
        method->call(component, arg);
    }

    // For tests that need nothing between loading and the first frame. Those that prime objects or
    // record the state do the two steps themselves.
    void loadAndStart(const std::string& scene) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(1);
    }
};

void expectSamePlace(const rt::Transform& actual, const rt::Transform& expected) {
    EXPECT_LT(glm::distance(actual.position(), expected.position()), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // for equal rotations; the absolute value accepts both.
    EXPECT_GT(std::abs(glm::dot(actual.rotation(), expected.rotation())), 1.0f - 1e-5f);
}

std::string indexed(const std::string& prefix, int index) { return prefix + " " + std::to_string(index); }

// These counts must match the numbered objects in the test scenes, since the loops look up every
// index below them and a missing name is a failure. Numbering starts at 0, so the last stunt level
// is 14.
constexpr int kStuntLevels = 15;    // lvl_stunt: level roots and start markers
constexpr int kMonsterLevels = 22;  // lvl_gameplay: level roots

// --- "CarStuntGame": LevelManager ---

TEST_F(LevelSetUp, EnvironmentTwoPicksTheSetByLevelAndPlacesTheCar) {
    const struct {
        int level;
        int environment;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 1}};
    // The table holds the edges of each range: levels 0 and 2 expect environment 0, 3 and 6 expect
    // 1, 7 and 13 expect 2, and 14 goes back to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CanvesController::ModeSelection = "Env02";
        LevelSelectionNewWorking::LevelIs = c.level;
        ASSERT_TRUE(world->loadSceneNow("lvl_stunt"));
        States expected = {{"Mode One", false},
                           {"Mode Two", true},
                           {indexed("Level", c.level), true},
                           {indexed("Start", c.level), true}};
        // Adds one entry per environment, with only the chosen one on. Level 7 gives Environment 2
        // on and Environments 0 and 1 off.
        for (int k = 0; k < 3; ++k) expected[indexed("Environment", k)] = k == c.environment;
        primeOpposite(expected);
        // Drops what loading logged, so that the two lines expected below are those of the first
        // frame alone.
        logLines();

        frames(1);
        expectStates(expected);
        for (int other = 0; other < kStuntLevels; ++other) {
            if (other == c.level) continue;
            EXPECT_FALSE(isOn(indexed("Level", other))) << other;
            EXPECT_FALSE(isOn(indexed("Start", other))) << other;
        }
        // The skybox goes by the environment and not by the level, so level 14 shows sky 1 just as
        // level 3 does.
        EXPECT_EQ(skyboxPath(), "materials/lvl_sky" + std::to_string(c.environment));
        expectSamePlace(object("Car")->transform(), object(indexed("Start", c.level))->transform());
        EXPECT_EQ(logLines(),
                  (std::vector<std::string>{"In This", c.level != 0 ? "In this Games" : "In this Before 0"}));
    }
}

TEST_F(LevelSetUp, EnvironmentOneSetsUpFreeRoamWhateverTheLevel) {
    const States expected = {{"Mode One", true},       {"Mode Two", false},      {"Environment 0", true},
                             {"Environment 1", false}, {"Environment 2", false}, {"Free Start", true}};
    // Levels 15 and -1 have no entry of their own. Free roam must not look the level up at all, so
    // they pass without an error.
    for (const int level : {0, 7, 14, kStuntLevels, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        CanvesController::ModeSelection = "Env01";
        LevelSelectionNewWorking::LevelIs = level;
        ASSERT_TRUE(world->loadSceneNow("lvl_stunt"));
        primeOpposite(expected);
        // Read after loading and before the frame, because in this mode the car has to stay where
        // the scene put it.
        const rt::Vec3 carAt = object("Car")->transform().position();

        frames(1);
        expectStates(expected);
        for (int any = 0; any < kStuntLevels; ++any) EXPECT_FALSE(isOn(indexed("Level", any))) << any;
        EXPECT_EQ(skyboxPath(), "materials/lvl_sky0");
        EXPECT_EQ(object("Car")->transform().position(), carAt);
        EXPECT_EQ(errorCount(), 0);
    }
}

// --- "GamePlay": levelManager ---

TEST_F(LevelSetUp, GamePlayModeSwitchesItsEnvironmentAndObstacleSets) {
    const struct {
        const char* mode;
        States expected;
    } cases[] = {
        {"Env02", {{"Environment Two", true}, {"Hurdles Two", true}, {"Monster Level 4", true}}},
        {"Env01", {{"Environment Two", false}, {"Hurdles One", true}, {"Monster Level 4", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CanvesController::ModeSelection = c.mode;
        LevelSelectionEnv01::LevelIsMonster = 4;
        ASSERT_TRUE(world->loadSceneNow("lvl_gameplay"));
        // Only the listed objects are primed and checked; the obstacle set of the other mode is
        // not looked at.
        primeOpposite(c.expected);
        frames(1);
        expectStates(c.expected);
    }
}

TEST_F(LevelSetUp, GamePlayCountdownDependsOnTheLevel) {
    // Equal to none of the times in the table, so finding it again at level 21 proves that the
    // set-up left the countdown alone.
    constexpr float kEarlier = 7.5f;  // left by an earlier level
    const struct {
        int level;
        float seconds;
    } cases[] = {{0, 30},   {2, 30},   {3, 40},   {4, 50},   {5, 90},   {7, 90},   {8, 100},      {9, 100},
                 {10, 110}, {11, 110}, {12, 150}, {15, 150}, {16, 190}, {20, 190}, {21, kEarlier}};
    for (const char* mode : {"Env01", "Env02"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode) + " level " + std::to_string(c.level));
            CanvesController::ModeSelection = mode;
            LevelSelectionEnv01::LevelIsMonster = c.level;
            // Set anew for each case, or level 21 would find the 190 s left by level 20. It has to
            // come before the first frame, in which the set-up writes its own time.
            TimerScript::timeLeft = kEarlier;
            loadAndStart("lvl_gameplay");
            EXPECT_FLOAT_EQ(TimerScript::timeLeft, c.seconds);
            // Level 21 is the last of the 22 roots: it still opens although it sets no countdown.
            EXPECT_TRUE(isOn(indexed("Monster Level", c.level)));
        }
    }
}

// --- free roam: FreeModeRandomLevel ---

TEST_F(LevelSetUp, FreeRoamShowsTheLayoutChosenInTheMenu) {
    for (const int layout : {0, 1, 2}) {
        CanvesController::RandomFreeMode = layout;
        loadAndStart("lvl_free");
        for (int any = 0; any < 3; ++any) EXPECT_EQ(isOn(indexed("Free Layout", any)), any == layout) << layout;
    }
}

TEST_F(LevelSetUp, FreeRoamAfterARestartDrawsFromTheWorldsRandomSourceOnce) {
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The same seed goes to the world and to a separate generator that predicts the layout.
        // This works only while the set-up makes the first draw after seeding; any earlier draw
        // from the world's generator would shift the result.
        world->random().setSeed(seed);
        const int expected = rt::Random(seed).range(0, 3);
        // The menu's choice is 0 here, so whenever the draw gives 1 or 2 the test shows that the
        // restart flag goes before the menu.
        CanvesController::RandomFreeMode = 0;
        CanvesHandling::ForFree = true;
        loadAndStart("lvl_free");
        for (int any = 0; any < 3; ++any) EXPECT_EQ(isOn(indexed("Free Layout", any)), any == expected) << any;
        // The flag serves one start only. The next load, with the menu's choice at 2, must show
        // layout 2 and not another draw.
        EXPECT_FALSE(CanvesHandling::ForFree);
        drawn.insert(expected);

        CanvesController::RandomFreeMode = 2;
        loadAndStart("lvl_free");
        for (int any = 0; any < 3; ++any) EXPECT_EQ(isOn(indexed("Free Layout", any)), any == 2) << "next start";
    }
    // Without this the test could pass on seeds that all lead to the same layout. It also shows
    // that the upper bound 3 of the range is never drawn.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// --- skybox and shared textures ---

TEST_F(LevelSetUp, SkyboxFollowsTheEnvironment) {
    for (const auto& [mode, sky] :
         std::map<std::string, std::string>{{"Env01", "materials/lvl_sky0"}, {"Env02", "materials/lvl_sky1"}}) {
        CanvesController::ModeSelection = mode;
        loadAndStart("lvl_sky");
        EXPECT_EQ(skyboxPath(), sky) << mode;
    }
}

TEST_F(LevelSetUp, SharedMaterialsShowTheEnvironmentsTexture) {
    const auto ground = material("materials/lvl_ground");  // held before the scene, as a renderer would
    const auto wall = material("materials/lvl_wall");
    ASSERT_TRUE(ground && wall);
    // The first environment comes round again at the end, which shows that a shared material is
    // switched back and does not keep the texture of the scene before.
    const struct {
        const char* mode;
        int index;
        const char* texture;
    } cases[] = {{"Env01", 0, "textures/lvl_one"}, {"Env02", 1, "textures/lvl_two"}, {"Env01", 0, "textures/lvl_one"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CanvesController::ModeSelection = c.mode;
        // No case expects -1, so each of the three fields must be written anew by this scene's
        // set-up rather than keep the value of the previous case.
        Material_Texture_Change::c = Material_Texture_Change::u = Material_Texture_Change::v = -1;
        loadAndStart("lvl_textures");
        EXPECT_EQ(Material_Texture_Change::c, c.index);
        EXPECT_EQ(Material_Texture_Change::u, c.index);
        EXPECT_EQ(Material_Texture_Change::v, c.index);
        EXPECT_EQ(mainTexturePath(*ground), c.texture);
        EXPECT_EQ(mainTexturePath(*wall), c.texture);
        // Compares the pointers and not the contents: a copy with the right texture would leave
        // the earlier holders showing the old one.
        EXPECT_EQ(material("materials/lvl_ground"), ground) << "one material for every holder";
    }
}

TEST_F(LevelSetUp, AModeThatIsNoEnvironmentChangesNothing) {
    for (const char* scene : {"lvl_stunt", "lvl_gameplay", "lvl_sky", "lvl_textures"}) {
        for (const char* mode : {"FreeMode", "LevelMode", ""}) {
            SCOPED_TRACE(std::string(scene) + " in mode \"" + mode + "\"");
            CanvesController::ModeSelection = mode;
            // Level 3 is valid in both level scenes, so an unchanged scene is due to the mode and
            // not to an index that was turned down.
            LevelSelectionNewWorking::LevelIs = 3;
            LevelSelectionEnv01::LevelIsMonster = 3;
            ASSERT_TRUE(world->loadSceneNow(scene));
            const std::string before = sceneState();
            frames(1);
            EXPECT_EQ(sceneState(), before);
        }
    }
}

// --- set-up called by name: OpenHurdelsLevel, LevelHandling ---

TEST_F(LevelSetUp, LevelModeEventOpensTheChosenLevel) {
    // The first level, one from the middle and the last, so that a list shifted by one would show.
    for (const int level : {0, 6, kStuntLevels - 1}) {
        LevelSelectionNewWorking::LevelIs = level;
        loadAndStart("lvl_hurdles");
        auto* opener = world->findObjectOfType<OpenHurdelsLevel>();
        ASSERT_NE(opener, nullptr);
        callByName(*opener, "OpenHurdelsLevel", "FunctionForLevelMode");
        for (int any = 0; any < kStuntLevels; ++any) {
            EXPECT_EQ(isOn(indexed("Hurdle Level", any)), any == level) << level << " / " << any;
        }
    }
}

TEST_F(LevelSetUp, LevelButtonOpensItsLevelAndTheDrivingControls) {
    for (const int button : {1, 3}) {
        loadAndStart("lvl_picker");
        auto* picker = world->findObjectOfType<LevelHandling>();
        ASSERT_NE(picker, nullptr);
        // The buttons count from 1, unlike the level fields: button 1 opens Picked Level 1.
        // Numbers 0 and 4 are the nearest ones outside and are tried further down.
        callByName(*picker, "LevelHandling", "LevelBTNCtr", rt::MethodArg{button});
        for (int any = 1; any <= 3; ++any) EXPECT_EQ(isOn(indexed("Picked Level", any)), any == button) << button;
        expectStates({{"Mobile UI 0", true}, {"Mobile UI 1", true}, {"Level Selection Canvas", false}});
    }
}

// --- an index with no entry in the configured arrays ---

TEST_F(LevelSetUp, AnIndexWithNoEntryChangesNothingAndLogsOneError) {
    const auto byName = [this](const char* className, const char* methodName, rt::MethodArg arg) {
        // The names and the argument are captured by value, because the returned function runs
        // long after this call has ended. The component is looked up only then, as its scene is
        // not loaded while the table is being built.
        return [this, className, methodName, arg] {
            rt::Component* target = nullptr;
            for (const auto& o : world->objects()) {
                for (const auto& c : o->components()) {
                    if (c->className() == className) target = c.get();
                }
            }
            ASSERT_NE(target, nullptr) << className;
            callByName(*target, className, methodName, arg);
        };
    };
    const auto onStart = [this] { frames(1); };
    const struct {
        std::string label;
        const char* scene;
        std::function<void()> choose;  // the menus' choice, before the scene opens
        std::function<void()> act;
    } cases[] = {
        {"LevelManager below zero", "lvl_stunt",
         [] {
             CanvesController::ModeSelection = "Env02";
             LevelSelectionNewWorking::LevelIs = -1;
         },
         onStart},
        {"levelManager past the end", "lvl_gameplay",
         [] {
             CanvesController::ModeSelection = "Env02";
             // Valid levels run from 0 to 21, so 22 is the first one past the end. The stunt
             // levels have no such case, since they start again from the first.
             LevelSelectionEnv01::LevelIsMonster = kMonsterLevels;
         },
         onStart},
        {"levelManager below zero", "lvl_gameplay",
         [] {
             CanvesController::ModeSelection = "Env01";
             LevelSelectionEnv01::LevelIsMonster = -1;
         },
         onStart},
        {"FreeModeRandomLevel past the end", "lvl_free", [] { CanvesController::RandomFreeMode = 3; }, onStart},
        {"FreeModeRandomLevel below zero", "lvl_free", [] { CanvesController::RandomFreeMode = -1; }, onStart},
        {"OpenHurdelsLevel below zero", "lvl_hurdles", [] { LevelSelectionNewWorking::LevelIs = -1; },
         byName("OpenHurdelsLevel", "FunctionForLevelMode", {})},
        {"LevelHandling button 0", "lvl_picker", [] {}, byName("LevelHandling", "LevelBTNCtr", 0)},
        {"LevelHandling button past the end", "lvl_picker", [] {}, byName("LevelHandling", "LevelBTNCtr", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the choices of the previous case before this one makes its own; in the other
        // order the case would lose its choice.
        rt::StaticFields::resetAll();
        c.choose();
        ASSERT_TRUE(world->loadSceneNow(c.scene));
        // Recorded after the choice, because the text includes the class-wide fields and would
        // otherwise differ by the choice itself.
        const std::string before = sceneState();
        rt::Log::clear();
        // For the cases called by name no frame runs, so the method meets the scene just as it was
        // loaded.
        c.act();
        EXPECT_EQ(sceneState(), before);
        // Exactly one: none would mean the bad index was passed over in silence, and more would
        // mean it was reported again further on.
        EXPECT_EQ(errorCount(), 1);
    }
}

TEST_F(LevelSetUp, PastTheLastLevelTheLevelsStartAgainFromTheFirst) {
    CanvesController::ModeSelection = "Env02";
    // 15 + 2 = 17, and 17 modulo 15 is 2, so both scenes below must open their level 2.
    LevelSelectionNewWorking::LevelIs = kStuntLevels + 2;  // two finishes after the last level
    loadAndStart("lvl_stunt");
    EXPECT_TRUE(isOn("Level 2"));
    expectSamePlace(object("Car")->transform(), object("Start 2")->transform());

    loadAndStart("lvl_hurdles");
    // Takes the object's first component, which therefore has to be the OpenHurdelsLevel in this
    // scene.
    callByName(*object("Hurdle Opener")->components().front(), "OpenHurdelsLevel", "FunctionForLevelMode", {});
    EXPECT_TRUE(isOn("Hurdle Level 2"));
    EXPECT_EQ(errorCount(), 0);
}

// --- a restart of the process ---

TEST_F(LevelSetUp, ARestartForgetsTheChosenEnvironment) {
    CanvesController::ModeSelection = "Env02";
    LevelSelectionNewWorking::LevelIs = 3;
    LevelSelectionEnv01::LevelIsMonster = 3;
    loadAndStart("lvl_gameplay");
    ASSERT_TRUE(isOn("Environment Two")) << "before the restart the choice holds";

    // A new process: a new world and every class-wide field at its start value.
    world = makeWorld();
    // The new world alone would not do: the choices are class-wide fields that outlive it, so they
    // have to be reset as well.
    rt::StaticFields::resetAll();
    EXPECT_EQ(CanvesController::ModeSelection, "");
    for (const char* scene : {"lvl_stunt", "lvl_gameplay"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world->loadSceneNow(scene));
        const std::string before = sceneState();
        frames(1);
        EXPECT_EQ(sceneState(), before);
    }
    // Looks at the scene loaded last, so lvl_gameplay, which holds this object, must stay at the
    // end of the list above.
    EXPECT_FALSE(isOn("Environment Two"));
}

}  // namespace

// Random play over every shipped level: each level is opened as its menu choice opens it, ridden
// with seeded random axes, touches and tilt, checked every simulated second for a body or object
// that went NaN or infinite, and reopened in a later round, where it must build the same number
// of objects, with no more kept across loads, and the process must not have grown. The levels are read from the shipped
// scenes' level arrays, so new levels are covered as they are added.
//
// STUNTGAME_SOAK_SECONDS: simulated seconds per level visit (default 5; `make soak` rides a minute).
// STUNTGAME_SOAK_ROUNDS: visits of every level (default 2, at least 2).
// STUNTGAME_SOAK_SEED: the input's seed (default 1).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "level/FreeModeRandomLevel.h"
#include "level/LevelManager.h"
#include "level/OpenHurdelsLevel.h"
#include "level/levelManagerGamePlay.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/RigidBody.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kFramesPerCheck = 60;
// The first round fills the asset caches that later rounds reuse, and the allocator keeps some
// freed pages; more than this after the last round is growth (0.1 to 0.4 MiB were measured).
// AddressSanitizer's allocator grows by itself from round to round even where the plain build
// holds steady (3.5 to 5.2 MiB after the second round, 7.7 to 8.6 after the fourth, with 0.3
// and 1.1 in the plain build), so it gets a wider margin; its leak check covers it instead.
#ifdef __SANITIZE_ADDRESS__
constexpr double kRssToleranceMiB = 8.0;
#else
constexpr double kRssToleranceMiB = 4.0;
#endif

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// ---- The level arrays: which component field lists the levels of which scene, and the
// cross-scene fields the menus set to open level `i` of it.

using LevelCount = std::function<int(const rt::World&)>;

// The length of `field` of the scene's first C, inactive ones included; -1 when it has none.
template <class C, class Field>
LevelCount lengthOf(Field C::*field) {
    return [field](const rt::World& world) {
        const C* component = world.findObjectOfType<C>(true);
        return component ? static_cast<int>((component->*field).size()) : -1;
    };
}

struct LevelArray {
    const char* scene;
    const char* array;  // what the failure messages call it
    LevelCount levels;
    std::vector<std::pair<std::string, Json>> choice;  // fields set before every level
    const char* indexField;                            // takes the level index
    const char* startMethod;                           // called by name on the array's component, if any
    const char* startClass;
};

const std::vector<LevelArray>& levelArrays() {
    static const std::vector<LevelArray> arrays = {
        {"CarStuntGame",
         "LevelManager.levels",
         lengthOf(&LevelManager::levels),
         {{"CanvesController.ModeSelection", "Env02"}},
         "LevelSelectionNewWorking.LevelIs",
         nullptr,
         nullptr},
        {"CarStuntGame",
         "OpenHurdelsLevel.levels",
         lengthOf(&OpenHurdelsLevel::levels),
         {{"CanvesController.ModeSelection", "LevelMode"}},
         "LevelSelectionNewWorking.LevelIs",
         "FunctionForLevelMode",
         "OpenHurdelsLevel"},
        {"CarStuntGame",
         "FreeModeRandomLevel.OnLevelFree",
         lengthOf(&FreeModeRandomLevel::OnLevelFree),
         {{"CanvesController.ModeSelection", "FreeMode"}},
         "CanvesController.RandomFreeMode",
         nullptr,
         nullptr},
        {"GamePlay",
         "levelManager.Levels",
         lengthOf(&levelManager::Levels),
         {{"CanvesController.ModeSelection", "Env01"}},
         "LevelSelectionEnv01.LevelIsMonster",
         nullptr,
         nullptr},
        {"GamePlay",
         "levelManager.Levels",
         lengthOf(&levelManager::Levels),
         {{"CanvesController.ModeSelection", "Env02"}},
         "LevelSelectionEnv01.LevelIsMonster",
         nullptr,
         nullptr},
    };
    return arrays;
}

// One place to ride: a scene opened on one choice of the menus.
struct Visit {
    std::string name;
    std::string scene;
    std::vector<std::pair<std::string, Json>> fields;
    std::string startMethod;
    std::string startClass;
};

// The number of levels in the array as the scene builds it; -1 when the scene or the array is not there.
int levelsIn(rt::World& world, const LevelArray& array) {
    return world.loadSceneNow(array.scene) ? array.levels(world) : -1;
}

// Every level of every array (counted in `world`), then every other shipped scene as it opens. A listed array that
// is missing or empty is a fault of the shipped scene, reported in `faults`.
std::vector<Visit> shippedVisits(rt::World& world, std::vector<std::string>& faults) {
    std::vector<Visit> visits;
    std::set<std::string> levelScenes;
    for (const LevelArray& array : levelArrays()) {
        levelScenes.insert(array.scene);
        const std::string where = std::string(array.scene) + " " + array.array;
        const int levels = levelsIn(world, array);
        if (levels <= 0) {
            faults.push_back(where + (levels < 0 ? ": no such array, or the scene does not load" : ": empty"));
            continue;
        }
        const std::string mode = array.choice.front().second.get<std::string>();
        for (int i = 0; i < levels; ++i) {
            Visit visit{where + "[" + std::to_string(i) + "] (" + mode + ")", array.scene, array.choice,
                        array.startMethod ? array.startMethod : "", array.startClass ? array.startClass : ""};
            visit.fields.emplace_back(array.indexField, i);
            visits.push_back(std::move(visit));
        }
    }
    std::vector<std::string> others;
    for (const std::string& scene : shippedSceneNames())
        if (!levelScenes.count(scene)) others.push_back(scene);
    for (const std::string& scene : others) visits.push_back({scene + " (as it opens)", scene, {}, "", ""});
    return visits;
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator keeps freed blocks in quarantine and ignores malloc_trim; this drains
// the quarantine and returns free pages to the system, as malloc_trim does for glibc's.
extern "C" void __sanitizer_purge_allocator();
#endif

double rssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

// ---- Random play: held axes and tilt that change every so often, and taps and drags anywhere
// on the screen (so the on-screen buttons get pressed too).

class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : random_(seed) {}

    void feed(rt::ScriptedInput& input, rt::Vec2 screen) {
        if (--holdFrames_ <= 0) changeHeldInput(input);
        if (fingerDown_) moveFinger(input, screen);
        else if (chance(0.02)) putFingerDown(input, screen);
    }

private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void changeHeldInput(rt::ScriptedInput& input) {
        holdFrames_ = static_cast<int>(uniform(10, 90));
        // Mostly throttle, so the rides get somewhere; sometimes brake or reverse.
        input.setAxis("Vertical", chance(0.75) ? uniform(0.3f, 1.0f) : uniform(-1.0f, 0.3f));
        input.setAxis("Horizontal", uniform(-1.0f, 1.0f));
        const float lean = uniform(-0.7f, 0.7f);
        input.setAcceleration({lean, uniform(-0.3f, 0.3f), -std::sqrt(1.0f - lean * lean)});
    }

    void putFingerDown(rt::ScriptedInput& input, rt::Vec2 screen) {
        finger_ = {uniform(0, screen.x), uniform(0, screen.y)};
        fingerFrames_ = static_cast<int>(uniform(1, 40));
        fingerDown_ = true;
        input.touch(0, rt::TouchPhase::Began, finger_);
    }

    void moveFinger(rt::ScriptedInput& input, rt::Vec2 screen) {
        if (--fingerFrames_ <= 0) {
            input.touch(0, rt::TouchPhase::Ended, finger_);
            fingerDown_ = false;
            return;
        }
        const bool drag = chance(0.3);
        if (drag) {
            finger_.x = std::clamp(finger_.x + uniform(-20, 20), 0.0f, screen.x);
            finger_.y = std::clamp(finger_.y + uniform(-20, 20), 0.0f, screen.y);
        }
        input.touch(0, drag ? rt::TouchPhase::Moved : rt::TouchPhase::Stationary, finger_);
    }

    std::mt19937 random_;
    int holdFrames_ = 0;
    bool fingerDown_ = false;
    int fingerFrames_ = 0;
    rt::Vec2 finger_{0, 0};
};

bool finite(const rt::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Soak : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useShippedAssets();
        world->audio().keepJournal(false);  // as in the game: the journal would grow with every sound
    }

    // Opens the visit's scene on its choice and runs the first frame (the starts); false, having
    // said why, when the scene is refused. The rest of the cross-scene state is left as the last
    // visit's play left it, as in the game.
    bool open(const Visit& visit) {
        for (const auto& [field, value] : visit.fields) {
            std::string why;
            if (!rt::StaticFields::set(field, value, &why)) {
                ADD_FAILURE() << visit.name << ": cannot set " << field << ": " << why;
                return false;
            }
        }
        if (!world->loadSceneNow(visit.scene)) {
            ADD_FAILURE() << visit.name << ": the scene was refused: " << joined(logLines());
            return false;
        }
        if (!visit.startMethod.empty()) callStartMethod(visit);
        frames(1);
        return true;
    }

    void callStartMethod(const Visit& visit) {
        for (const auto& object : world->objects()) {
            for (const auto& component : object->components()) {
                if (component->className() == visit.startClass) {
                    component->invoke(visit.startMethod, 0.0f);
                    return;
                }
            }
        }
        ADD_FAILURE() << visit.name << ": no " << visit.startClass << " to call " << visit.startMethod << " on";
    }

    // The first object or body whose numbers are no longer finite, or "".
    std::string firstNonFinite() const {
        for (const rt::RigidBody* body : world->findObjectsOfType<rt::RigidBody>(true)) {
            if (!finite(body->position()) || !finite(body->velocity()) || !finite(body->angularVelocity()))
                return "rigid body of \"" + body->object().name() + "\"";
        }
        for (const auto& object : world->objects()) {
            if (!finite(object->transform().position())) return "object \"" + object->name() + "\"";
        }
        return {};
    }

    // Plays `seconds` of random input; false at the first non-finite number, having said where.
    bool ride(const Visit& visit, RandomPlayer& player, int seconds) {
        const double gameTimeAtStart = world->time().time;
        bool fine = true;
        for (int second = 1; fine && second <= seconds; ++second) {
            for (int f = 0; f < kFramesPerCheck; ++f) {
                player.feed(world->input().scripted(), world->screenSize());
                world->frame(kFrame);
            }
            if (const std::string where = firstNonFinite(); !where.empty()) {
                ADD_FAILURE() << visit.name << ": " << where << " went NaN or infinite after " << second << " s";
                fine = false;
            }
        }
        gameSeconds += world->time().time - gameTimeAtStart;
        return fine;
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += "\n  " + line;
        return text;
    }

    // Objects of the scene itself, and those kept across loads (the singletons).
    size_t objectsCounted(bool kept) const {
        size_t count = 0;
        for (const auto& object : world->objects()) count += object->survivesLoads() == kept;
        return count;
    }

    // The names of the objects kept across loads, with how many there are of each.
    std::string keptNames() const {
        std::map<std::string, int> names;
        for (const auto& object : world->objects()) names[object->name()] += object->survivesLoads();
        std::string text;
        for (const auto& [name, count] : names)
            if (count) text += "\n  " + name + " x" + std::to_string(count);
        return text;
    }

    double gameSeconds = 0;  // of game (scaled) time the rides ran: paused play adds none

    static double trimmedRssMiB() {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_purge_allocator();
#else
        malloc_trim(0);
#endif
        return rssMiB();
    }
};

TEST_F(Soak, RandomPlayOverEveryShippedLevelStaysFiniteAndReloadsToTheSameWorld) {
    const int seconds = std::max(1, envInt("STUNTGAME_SOAK_SECONDS", 5));
    const int rounds = std::max(2, envInt("STUNTGAME_SOAK_ROUNDS", 2));
    const unsigned seed = static_cast<unsigned>(envInt("STUNTGAME_SOAK_SEED", 1));
    std::vector<std::string> faults;
    const std::vector<Visit> visits = shippedVisits(*world, faults);
    logLines();  // the counting loads' lines: only what play logs is checked
    for (const std::string& fault : faults) ADD_FAILURE() << "level array " << fault;
    ASSERT_FALSE(visits.empty());

    RandomPlayer player(seed);
    std::map<std::string, size_t> baseline;  // scene objects after each visit's first frame, first round
    std::vector<std::string> errors;
    double rssAfterFirstRound = 0;
    size_t keptAfterFirstRound = 0;
    std::string keptNamesAfterFirstRound;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const Visit& visit : visits) {
            if (!open(visit)) continue;
            const size_t objects = objectsCounted(false);
            if (round == 0) baseline[visit.name] = objects;
            else EXPECT_EQ(objects, baseline[visit.name]) << visit.name << ": reopened in round " << round + 1;
            const bool fine = ride(visit, player, seconds);
            for (const rt::LogLine& line : rt::Log::take()) {
                if (line.level == rt::LogLevel::Error) errors.push_back(visit.name + ": " + line.text);
            }
            if (!fine) break;
        }
        if (round == 0) {
            rssAfterFirstRound = trimmedRssMiB();
            keptAfterFirstRound = objectsCounted(true);
            keptNamesAfterFirstRound = keptNames();
        }
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double rssAfterLastRound = trimmedRssMiB();
    const double simulatedMinutes = static_cast<double>(visits.size()) * rounds * seconds / 60.0;

    std::printf(
        "soak: %zu level visits x %d rounds x %d s = %.1f simulated minutes (%.1f of them unpaused) in "
        "%.1f s (seed %u); RSS after the first round %.1f MiB, after the last %.1f MiB\n",
        visits.size(), rounds, seconds, simulatedMinutes, gameSeconds / 60.0, wallSeconds, seed, rssAfterFirstRound,
        rssAfterLastRound);
    RecordProperty("simulated_minutes", std::to_string(simulatedMinutes));
    RecordProperty("rss_growth_mib", std::to_string(rssAfterLastRound - rssAfterFirstRound));
    EXPECT_LE(rssAfterLastRound - rssAfterFirstRound, kRssToleranceMiB);
    EXPECT_EQ(objectsCounted(true), keptAfterFirstRound)
        << "objects kept across loads piled up: after the first round" << keptNamesAfterFirstRound << "\nafter the last"
        << keptNames();
    EXPECT_TRUE(errors.empty()) << "errors logged during play:" << joined(errors);
}

}  // namespace

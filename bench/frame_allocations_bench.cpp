// Heap allocations in the steady frames of every shipped level: each level's reference replay
// played headless, counting what each frame allocates from two seconds after the level opens
// until the frame before its attempt ends (the opening and the ending frames build panels and
// save). A frame that makes scene objects or components (a coin's sparkle, a checkpoint's
// effect, the rigid body a struck prop gets) is not a steady one: those are counted apart.
// STUNTGAME_ALLOCATION_TRACE=1 writes each counted allocation's call stack and the end of each
// frame that allocated to standard error (bench/AllocationCounter.cpp), to find what allocates.
// And the heap a level load leaves behind: every replayed level opened again and again in one
// world, the bytes in use after the last round against those after the first.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/ReplaySession.h"
#include "bench/AllocationCounter.h"
#include "bench/RatioReport.h"
#include "platform/core/Log.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOpeningFrames = 120;
constexpr int kLoadRounds = 6;
constexpr int kFramesPerVisit = 30;

// The replays of one folder of tests/replays (bike, car, coinstore), as levels.json lists them.
std::vector<fs::path> replaysOf(const std::string& group) {
    const fs::path root = STUNTGAME_REPLAYS_DIR;
    std::ifstream in(root / "levels.json");
    const nlohmann::json listed = nlohmann::json::parse(in, nullptr, false);
    std::vector<fs::path> files;
    if (!listed.is_object()) return files;
    for (const auto& level : listed["levels"]) {
        const std::string file = level.value("replay", "");
        if (file.rfind(group + "/", 0) == 0) files.push_back(root / file);
    }
    return files;
}

struct SteadyFrames {
    uint64_t frames = 0;
    uint64_t buildingFrames = 0;  // frames that made objects or components, left out
    uint64_t allocations = 0;
    uint64_t worst = 0;  // the most in one frame
    std::string worstAt;
};

// Plays one replay to the end of its attempt; false, having said why, when it cannot be played.
bool playCounting(const fs::path& file, SteadyFrames& into, benchmark::State& state) {
    std::string why;
    const auto replay = replay::loadReplay(file.string(), "", &why);
    const auto session = replay ? replay::ReplaySession::open(*replay, "", &why) : nullptr;
    if (!session) {
        state.SkipWithError((file.filename().string() + ": " + why).c_str());
        return false;
    }
    const rt::World& world = session->world();
    const uint64_t loads = world.sceneLoadCount();
    for (uint64_t frame = 0; !session->result(); ++frame) {
        if (frame < kOpeningFrames) {
            session->step();
            continue;
        }
        const uint64_t made = world.objectsMade() + world.componentsMade();
        uint64_t allocations = 0;
        {
            const bench::AllocationCounter counter;
            session->step();
            allocations = counter.count();
        }
        // The frame that ended the attempt (or loaded another scene) is not a steady one.
        const bool ending = session->result() || world.sceneLoadCount() != loads;
        const bool building = !ending && world.objectsMade() + world.componentsMade() != made;
        if (allocations > 0 && bench::AllocationCounter::tracing()) {
            std::fprintf(stderr, "end of %s frame %llu of %s\n", ending || building ? "a left-out" : "a steady",
                         static_cast<unsigned long long>(frame), file.stem().string().c_str());
        }
        if (ending) continue;
        if (building) {
            ++into.buildingFrames;
            continue;
        }
        ++into.frames;
        into.allocations += allocations;
        if (allocations > into.worst) {
            into.worst = allocations;
            into.worstAt = file.stem().string() + " frame " + std::to_string(frame);
        }
    }
    return true;
}

void runSteadyFrames(benchmark::State& state, const std::string& group) {
    rt::Log::setEcho(false);
    rt::Log::keepJournal(false);  // as in the game: only the automation driver reads it
    SteadyFrames steady;
    const std::vector<fs::path> files = replaysOf(group);
    if (files.empty()) {
        state.SkipWithError(("no " + group + " replays listed").c_str());
        return;
    }
    for (auto _ : state) {
        for (const fs::path& file : files) {
            if (!playCounting(file, steady, state)) return;
            rt::Log::clear();
        }
    }
    rt::Log::keepJournal(true);
    state.counters["levels"] = static_cast<double>(files.size());
    state.counters["per_frame"] = static_cast<double>(steady.allocations) / static_cast<double>(steady.frames);
    state.counters["worst_frame"] = static_cast<double>(steady.worst);
    state.counters["steady_frames"] = static_cast<double>(steady.frames);
    state.counters["building_frames"] = static_cast<double>(steady.buildingFrames);
    if (steady.worst > 0) state.SetLabel("worst: " + steady.worstAt);
}

// Opens every replayed level of the group as its replay does, in one world, several rounds; the
// counter is the heap bytes in use the later rounds added, per level load.
void runLoadGrowth(benchmark::State& state, const std::string& group) {
    rt::Log::setEcho(false);
    std::vector<rt::Replay> replays;
    for (const fs::path& file : replaysOf(group)) {
        std::string why;
        auto replay = replay::loadReplay(file.string(), "", &why);
        if (!replay) {
            state.SkipWithError((file.filename().string() + ": " + why).c_str());
            return;
        }
        replays.push_back(std::move(*replay));
    }
    double growthPerLoad = 0;
    for (auto _ : state) {
        rt::World world;
        size_t afterFirstRound = 0;
        for (int round = 0; round < kLoadRounds; ++round) {
            for (const rt::Replay& replay : replays) {
                // The menus' choices only: the rest of the cross-scene state carries on, as in the game.
                for (const auto& [name, value] : replay.header.crossSceneState.items()) {
                    rt::StaticFields::set(name, value, nullptr);
                }
                if (!world.loadSceneNow(replay.header.scene)) {
                    state.SkipWithError(("cannot load " + replay.header.scene).c_str());
                    return;
                }
                for (int i = 0; i < kFramesPerVisit; ++i) world.frame(replay.header.frameSeconds);
                rt::Log::clear();
            }
            if (round == 0) afterFirstRound = mallinfo2().uordblks;
        }
        const double added = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(afterFirstRound);
        growthPerLoad = added / static_cast<double>((kLoadRounds - 1) * replays.size());
    }
    state.counters["bytes_per_load"] = growthPerLoad;
}

bool registerAllocationBenchmarks() {
    for (const std::string group : {"bike", "car", "coinstore"}) {
        const std::string steady = "allocations/steady_frames/" + group;
        benchmark::RegisterBenchmark(steady.c_str(), runSteadyFrames, group)->Iterations(1)->Repetitions(1);
        const std::string name = steady + "/iterations:1/repeats:1";
        bench::addFigure({"heap allocations per steady frame, " + group + " levels, worst frame", name, "worst_frame",
                          "", "", 0.0, false});
        bench::addFigure({"heap allocations per steady frame, " + group + " levels, mean", name, "per_frame", "", "",
                          std::nullopt, false});
        const std::string growth = "allocations/load_growth/" + group;
        benchmark::RegisterBenchmark(growth.c_str(), runLoadGrowth, group)->Iterations(1)->Repetitions(1);
        bench::addFigure({"heap growth per level load, " + group + " levels", growth + "/iterations:1/repeats:1",
                          "bytes_per_load", "", "B", std::nullopt, false});
    }
    return true;
}

[[maybe_unused]] const bool registered = registerAllocationBenchmarks();

}  // namespace

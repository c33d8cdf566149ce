// Peak resident memory (VmHWM) of each shipped scene after loading it and running 3 s of it, each
// in a fresh process, against a fresh process whose world loads nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "bench/PeakMemory.h"
#include "bench/RatioReport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Measures memory by running this same executable again for each scene: childPeakMiB starts the
// child with a flag and a scene name and reads one number from its standard output, and
// reportPeakMemory does the child's part, stepping the world and printing that number in KiB.
// Registration runs during static initialisation, pairing each scene's figure with the empty
// world's as its baseline.
constexpr int kFrames = 180;
constexpr float kFrameSeconds = 1.0f / 60.0f;
const char* const kCounter = "peak_MiB";
const char* const kEmptyWorld = "memory/empty_world";

long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the padding and stops at the unit, so "VmHWM:   20480 kB" gives 20480.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

std::string selfPath() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the returned length marks where the path ends.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The peak in MiB of a fresh process that loads `scene`; negative when it failed.
double childPeakMiB(const std::string& scene) {
    // The quotes keep an empty scene name as an argument of its own.
    const std::string command = "'" + selfPath() + "' " + bench::kPeakMemoryFlag + " '" + scene + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    long kib = -1;
    if (std::fscanf(pipe, "%ld", &kib) != 1) kib = -1;
    const int status = ::pclose(pipe);
    // A child that finds no VmHWM line prints -1 yet exits with 0, so both checks are needed;
    // 20480 KiB becomes 20.0 MiB.
    return status == 0 && kib > 0 ? static_cast<double>(kib) / 1024.0 : -1;
}

void runPeakMemory(benchmark::State& state, const std::string& scene) {
    double peak = -1;
    for (auto _ : state) peak = childPeakMiB(scene);
    if (peak < 0) {
        state.SkipWithError(("the process measuring \"" + scene + "\" failed").c_str());
        return;
    }
    state.counters[kCounter] = peak;
}

bool registerMemoryBenchmarks() {
    benchmark::RegisterBenchmark(kEmptyWorld, runPeakMemory, std::string())->Iterations(1)->Repetitions(1);
    for (const std::string& scene : bench::shippedScenes()) {
        const std::string name = "memory/" + scene;
        benchmark::RegisterBenchmark(name.c_str(), runPeakMemory, scene)->Iterations(1)->Repetitions(1);
        // The library adds these suffixes for the fixed iteration and repetition counts, so they
        // must match the registration above.
        bench::addFigure({"peak memory, " + scene, name + "/iterations:1/repeats:1", kCounter,
                          std::string(kEmptyWorld) + "/iterations:1/repeats:1", "MiB", std::nullopt, false});
    }
    return true;
}

[[maybe_unused]] const bool registered = registerMemoryBenchmarks();

}  // namespace

namespace bench {

int reportPeakMemory(const char* scene) {
    rt::Log::setEcho(false);
    rt::World world;
    // An empty name skips loading, which gives the baseline.
    if (*scene && !world.loadSceneNow(scene)) return 1;
    for (int i = 0; i < kFrames; ++i) world.frame(kFrameSeconds);
    std::printf("%ld\n", peakKiB());
    return 0;
}

}  // namespace bench

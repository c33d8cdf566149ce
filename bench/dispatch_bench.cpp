// Per-frame dispatch: a world whose only work is 10,000 behaviours with a tiny update(), against
// a plain loop of virtual calls over the same components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/RatioReport.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class BenchTicker : public rt::Component {
public:
    void update() override { ++ticks; }
    static void describe(rt::ClassBuilder<BenchTicker>&) {}
    long ticks = 0;
};
RT_REGISTER_COMPONENT(BenchTicker)

void runWorldFrames(benchmark::State& state, int behaviourCount) {
    rt::World world;
    std::vector<BenchTicker*> tickers;
    tickers.reserve(behaviourCount);
    for (int i = 0; i < behaviourCount; ++i) {
        tickers.push_back(&world.createObject("ticker").addComponent<BenchTicker>());
    }
    world.frame(kFrame);  // runs the starts, so the timed frames do only per-frame work
    for (auto _ : state) world.frame(kFrame);
    // Every behaviour must have ticked once per frame, or the frame skipped the work it is timed on.
    for (const BenchTicker* ticker : tickers) {
        if (ticker->ticks != static_cast<long>(state.iterations()) + 1) {
            state.SkipWithError("a behaviour missed updates");
            return;
        }
    }
}

// The baseline: a plain loop of virtual calls over the same components, laid out in memory as the
// world laid them out, so the ratio is what the frame adds over the calls themselves. Without
// the attribute gcc guards an inlined copy of the one update() it can see, and the loop would no
// longer time a virtual call.
__attribute__((optimize("no-devirtualize-speculatively"))) void runVirtualLoop(benchmark::State& state) {
    rt::World world;
    std::vector<rt::Component*> tickers;
    tickers.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        tickers.push_back(&world.createObject("ticker").addComponent<BenchTicker>());
    }
    for (auto _ : state) {
        for (rt::Component* ticker : tickers) ticker->update();
        benchmark::ClobberMemory();
    }
}

bool registerDispatchBenchmarks() {
    benchmark::RegisterBenchmark("dispatch/world_frame_10k", runWorldFrames, kBehaviours)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("dispatch/world_frame_empty", runWorldFrames, 0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("dispatch/virtual_loop_10k", runVirtualLoop)->Unit(benchmark::kMicrosecond);
    bench::addRatio({"world.frame, 10k behaviours", "dispatch/world_frame_10k", "", "dispatch/virtual_loop_10k", 2.0});
    // An empty world's frame is everything but the update pass; taking it off leaves the pass.
    return bench::addRatio({"update pass (10k frame - empty frame)", "dispatch/world_frame_10k",
                            "dispatch/world_frame_empty", "dispatch/virtual_loop_10k", 2.0});
}

[[maybe_unused]] const bool registered = registerDispatchBenchmarks();
}  // namespace

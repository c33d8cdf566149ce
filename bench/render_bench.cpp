// Drawing a shipped level: "CarStuntGame" as the game opens it (the practice track and the bike,
// no menu choice made), in a 1280 x 720 frame of SDL's off-screen driver. A rendered frame is
// World::frame with the renderer drawing in it, then glFinish, so that the frame's drawing is
// done, not merely queued, when it is timed. Here the GPU is Mesa's llvmpipe, whose threads
// rasterise on the CPU, so both frames are timed as the CPU time of the whole process: the
// drawing threads' work counts, and the time spent waiting for a core on a shared machine does
// not. Its baseline is the same world's frame with no renderer. The rendered frame's line also
// shows the draw calls per frame against their goal. Without an OpenGL ES 3 context the rendered
// frame says why and is skipped. Each shipped scene's draw calls, triangles and texture memory
// per frame are counted too, the scene as it opens after 2 s, in a world of its own, and its
// rendered frame is timed (tools/render_compare.py sets those times of two builds side by side).
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "bench/GlContext.h"
#include "bench/RatioReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/gl/GlRenderer.h"

namespace {

constexpr int kWidth = bench::GlContext::kWidth;
constexpr int kHeight = bench::GlContext::kHeight;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;  // the bike comes to rest on the track before anything is timed
constexpr int kDrawCallGoal = 150;
// No budget is set for this ratio; this bound was put about twice over the first runs on
// llvmpipe (1100x to 1250x on a shared 15-core machine, 780x with one drawing thread: the sky,
// the copy to the window and the track's pixels take most of it), so it flags a renderer that
// gets markedly slower at drawing the same picture.
constexpr double kRenderedFrameGoal = 2500.0;
const char* const kLevel = "CarStuntGame";
const char* const kDrawCallsCounter = "draw_calls";
const char* const kTrianglesCounter = "triangles";
const char* const kTextureCounter = "texture_MiB";
constexpr double kTriangleGoal = 200000;  // a phone's budget per frame, the shadow map's included
constexpr double kTextureGoalMiB = 64;

using Context = bench::GlContext;

// One world for both timed benchmarks, so both time the same frames of the same level.
class Level {
public:
    static Level& get() {
        static Level level;
        return level;
    }
    rt::World& world() { return world_; }
    bool loaded() const { return loaded_; }
    bool canDraw() const { return context_.canDraw(); }
    const std::string& whyNot() const { return context_.whyNot(); }

private:
    Level() {
        world_.setScreenSize({kWidth, kHeight});
        loaded_ = world_.loadSceneNow(kLevel);
        for (int i = 0; loaded_ && i < kSettleFrames; ++i) world_.frame(kFrameSeconds);
    }

    Context& context_ = Context::get();  // before the world, so that the context outlives it
    rt::World world_;
    bool loaded_ = false;
};

// False, having said why, when there is nothing to time.
bool ready(benchmark::State& state, bool drawing) {
    const Level& level = Level::get();
    if (!level.loaded()) {
        state.SkipWithError((std::string(kLevel) + " did not load (its error is logged above)").c_str());
        return false;
    }
    if (drawing && !level.canDraw()) {
        state.SkipWithError(("nothing to draw with: " + level.whyNot()).c_str());
        return false;
    }
    return true;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs and times one frame; `finish` ends it (the rendered frame waits for the GPU there).
template <class Finish>
void timeFrame(benchmark::State& state, rt::World& world, Finish finish) {
    const double start = processCpuSeconds();
    world.frame(kFrameSeconds);
    finish();
    state.SetIterationTime(processCpuSeconds() - start);
}

std::string drawCallVerdict(int drawCalls) {
    return "draw calls per frame " + std::to_string(drawCalls) + ", goal at most " + std::to_string(kDrawCallGoal) +
           (drawCalls <= kDrawCallGoal ? ": met" : ": MISSED");
}

void runRenderedFrame(benchmark::State& state) {
    if (!ready(state, true)) return;
    rt::World& world = Level::get().world();
    rt::gl::GlRenderer renderer(world, kWidth, kHeight);
    world.frame(kFrameSeconds);  // the first frame uploads the meshes and textures
    glFinish();
    for (auto _ : state) timeFrame(state, world, [] { glFinish(); });
    state.counters[kDrawCallsCounter] = renderer.drawCalls();
    state.SetLabel(drawCallVerdict(renderer.drawCalls()));
}

void runSimulatedFrame(benchmark::State& state) {
    if (!ready(state, false)) return;
    rt::World& world = Level::get().world();
    for (auto _ : state) timeFrame(state, world, [] {});
}

// Draw calls of the last of 2 s of frames of a shipped scene as it opens.
void runSceneDrawCalls(benchmark::State& state, const std::string& scene) {
    if (!Context::get().canDraw()) {
        state.SkipWithError(("nothing to draw with: " + Context::get().whyNot()).c_str());
        return;
    }
    rt::gl::FrameStats stats;
    for (auto _ : state) {
        rt::World world;
        world.setScreenSize({kWidth, kHeight});
        if (!world.loadSceneNow(scene)) {
            state.SkipWithError((scene + " did not load (its error is logged above)").c_str());
            return;
        }
        rt::gl::GlRenderer renderer(world, kWidth, kHeight);
        for (int i = 0; i < kSettleFrames; ++i) world.frame(kFrameSeconds);
        glFinish();
        stats = renderer.lastFrame();
    }
    state.counters[kDrawCallsCounter] = stats.drawCalls;
    state.counters[kTrianglesCounter] = static_cast<double>(stats.triangles);
    state.counters[kTextureCounter] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
}

// One rendered frame of a shipped scene as it stands 2 s after it opens, timed as the
// rendered frame above, at "High" and at "Low". `tools/render_compare.py` runs these in two builds side by side.
void runSceneFrame(benchmark::State& state, const std::string& scene, rt::gl::RenderQuality quality) {
    if (!Context::get().canDraw()) {
        state.SkipWithError(("nothing to draw with: " + Context::get().whyNot()).c_str());
        return;
    }
    rt::World world;
    world.setScreenSize({kWidth, kHeight});
    if (!world.loadSceneNow(scene)) {
        state.SkipWithError((scene + " did not load (its error is logged above)").c_str());
        return;
    }
    rt::gl::GlRenderer renderer(world, kWidth, kHeight, quality);
    for (int i = 0; i < kSettleFrames; ++i) world.frame(kFrameSeconds);
    glFinish();
    for (auto _ : state) timeFrame(state, world, [] { glFinish(); });
}

bool registerSceneDrawCalls() {
    for (const std::string& scene : bench::shippedScenes()) {
        const std::string name = "render/draw_calls/" + scene;
        benchmark::RegisterBenchmark(name.c_str(), runSceneDrawCalls, scene)
            ->Iterations(1)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("render/scene_frame/" + scene).c_str(), runSceneFrame, scene,
                                     rt::gl::RenderQuality::high())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("render/scene_frame_low/" + scene).c_str(), runSceneFrame, scene,
                                     rt::gl::RenderQuality::low())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        const std::string run = name + "/iterations:1/repeats:1";
        bench::addFigure({"draw calls per frame, " + scene, run, kDrawCallsCounter, "", "",
                          static_cast<double>(kDrawCallGoal), false});
        bench::addFigure({"triangles per frame, " + scene, run, kTrianglesCounter, "", "", kTriangleGoal, false});
        bench::addFigure({"texture memory, " + scene, run, kTextureCounter, "", "MiB", kTextureGoalMiB, false});
    }
    return true;
}

bool registerRenderBenchmarks() {
    registerSceneDrawCalls();
    benchmark::RegisterBenchmark("render/car_stunt_game_frame_rendered", runRenderedFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("render/car_stunt_game_frame_not_rendered", runSimulatedFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // Manual timing adds "/manual_time" to the names the results are reported under.
    return bench::addRatio({"CarStuntGame frame, rendered / not rendered",
                            "render/car_stunt_game_frame_rendered/manual_time", "",
                            "render/car_stunt_game_frame_not_rendered/manual_time", kRenderedFrameGoal});
}

[[maybe_unused]] const bool registered = registerRenderBenchmarks();

}  // namespace

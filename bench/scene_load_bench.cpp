// Scene loading: a generated 5,000-object scene through World::loadSceneNow, against parsing the
// same JSON text alone, the floor any loader of this format stands on; and each shipped scene
// with its templates, meshes, textures and sounds, against parsing the JSON of every file its
// load reads (the scene's and each template's, once).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/RatioReport.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kRoots = 1000;
constexpr double kGamePlayLoadGoal = 1.5;  // the scene of the most template instances
constexpr int kChildrenPerRoot = 4;
// Each root counts itself and its four children: 1000 * (1 + 4) = 5000.
constexpr int kObjects = kRoots * (1 + kChildrenPerRoot);
const char* const kSceneName = "Bench5000";
// Written without an extension, as the scene's clip field holds it; BenchAssets adds ".wav" for
// the file.
const char* const kClipPath = "sounds/Tick";

// A component with a field of each kind a scene file commonly sets.
class BenchProp : public rt::Component {
public:
    int count = 0;
    float weight = 0.0f;
    std::string label;
    rt::Vec3 offset{0, 0, 0};
    std::vector<float> levels;
    rt::Ref<rt::SceneObject> target;
    std::vector<rt::Ref<rt::SceneObject>> links;

    // The names given here must match the keys objectJson writes under "fields" for this class.
    static void describe(rt::ClassBuilder<BenchProp>& c) {
        c.field("count", &BenchProp::count)
            .field("weight", &BenchProp::weight)
            .field("label", &BenchProp::label)
            .field("offset", &BenchProp::offset)
            .field("levels", &BenchProp::levels)
            .field("target", &BenchProp::target)
            .field("links", &BenchProp::links);
    }
};
RT_REGISTER_COMPONENT(BenchProp)

std::string objectId(int index) { return "o" + std::to_string(index % kObjects); }

// All values follow from the index, so each run gets the same scene. References mostly point
// forward, to objects later in the file, and wrap at the end: object 4999 targets o0 and links to
// o6 and o12. A loader therefore cannot settle them all while reading from top to bottom.
Json objectJson(int index) {
    Json audio = {{"class", "AudioSource"},
                  {"fields",
                   {{"clip", kClipPath},
                    {"volume", 0.5 + (index % 5) * 0.1},
                    {"pitch", 1.0},
                    {"loop", index % 2 == 0},
                    {"playOnAwake", false},
                    {"minDistance", 2.0},
                    {"maxDistance", 80.0}}}};
    Json prop = {{"class", "BenchProp"},
                 {"fields",
                  {{"count", index},
                   {"weight", index * 0.25},
                   {"label", "prop " + std::to_string(index)},
                   {"offset", {index * 0.5, 1.0, -2.0}},
                   {"levels", {0.1, 0.2, 0.3}},
                   {"target", objectId(index + 1)},
                   {"links", {objectId(index + 7), objectId(index + 13)}}}}};
    return {{"name", "Prop " + std::to_string(index)},
            {"id", objectId(index)},
            {"position", {index * 1.0, 0.0, index * -0.5}},
            {"rotation", {0.0, (index % 360) * 1.0, 0.0}},
            {"components", {audio, prop}}};
}

// Numbers run depth first: root 0 has children 1 to 4, and the next root is 5. This keeps ids
// unique and below kObjects, so every reference names an object that exists. The text is indented
// by two spaces, and that whitespace is part of what gets parsed.
std::string sceneText() {
    Json objects = Json::array();
    int index = 0;
    for (int r = 0; r < kRoots; ++r) {
        Json root = objectJson(index++);
        root["children"] = Json::array();
        for (int c = 0; c < kChildrenPerRoot; ++c) root["children"].push_back(objectJson(index++));
        objects.push_back(std::move(root));
    }
    return Json{{"objects", std::move(objects)}}.dump(2);
}

// A scratch assets folder holding a copy of the game's project.json and the generated scene;
// removed when the program ends.
class BenchAssets {
public:
    BenchAssets() {
        std::string pattern = (fs::temp_directory_path() / "stuntgame_bench_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and pattern then holds the real folder name.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch assets folder");
        root_ = pattern;
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "sounds");
        fs::copy_file(fs::path(STUNTGAME_ASSETS_DIR) / "project.json", root_ / "project.json");
        // An empty file is enough: a clip that cannot be read loads as silence.
        std::ofstream emptyClip(root_ / (std::string(kClipPath) + ".wav"));
        text_ = sceneText();
        // The temporary stream closes at the end of this statement, so the scene is flushed to
        // disk before a world opens it.
        std::ofstream(root_ / "scenes" / (std::string(kSceneName) + ".json")) << text_;
    }
    ~BenchAssets() { fs::remove_all(root_); }
    // The destructor deletes the folder, so a copy going away would remove it from under the
    // original.
    BenchAssets(const BenchAssets&) = delete;
    BenchAssets& operator=(const BenchAssets&) = delete;

    std::string root() const { return root_.string(); }
    const std::string& text() const { return text_; }

private:
    fs::path root_;
    std::string text_;
};

// Built on first use, so a run filtered to other benchmarks never creates the scratch folder.
const BenchAssets& benchAssets() {
    static const BenchAssets assets;
    return assets;
}

std::unique_ptr<rt::World> makeWorld() {
    rt::WorldOptions options;
    options.assetsDir = benchAssets().root();
    return std::make_unique<rt::World>(std::move(options));
}

// Each load goes into a fresh world; making and tearing down the world is not timed.
void runSceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = makeWorld();
        state.ResumeTiming();
        const bool loaded = world->loadSceneNow(kSceneName);
        state.PauseTiming();
        // prop points into the world, so the checks must come before the reset. A load counts as
        // complete only with exactly 5000 live objects and a resolved target on the BenchProp
        // found, so a loader that skips work cannot post a good time.
        const BenchProp* prop = world->findObjectOfType<BenchProp>();
        const bool complete =
            loaded && world->liveObjectCount() == static_cast<size_t>(kObjects) && prop && prop->target;
        world.reset();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the scene did not load whole");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}

void runJsonParse(benchmark::State& state) {
    // Fetched before the loop, so that generating the scene and writing the folder are not timed.
    const std::string& text = benchAssets().text();
    for (auto _ : state) {
        // The parsed tree is destroyed at the end of each pass with the timer running, so the
        // baseline includes freeing it, while a world's teardown is left out of the load time.
        Json parsed = Json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
}

// A shipped scene into a fresh world of the game's assets (so nothing is cached from before).
void runShippedSceneLoad(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<rt::World>();
        state.ResumeTiming();
        const bool loaded = world->loadSceneNow(scene);
        state.PauseTiming();
        // Tearing the world down while the timer is paused keeps its cost out of this load and
        // leaves nothing alive for the next one.
        world.reset();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError((scene + " did not load").c_str());
            break;
        }
    }
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The template paths a parsed file places, wherever they stand in it.
void templatesPlaced(const Json& j, std::set<std::string>& into) {
    if (j.is_object()) {
        if (const auto placed = j.find("template"); placed != j.end() && placed->is_string()) into.insert(*placed);
        for (const auto& value : j) templatesPlaced(value, into);
    } else if (j.is_array()) {
        for (const auto& value : j) templatesPlaced(value, into);
    }
}

// The texts of the scene's file and of every template file its load reads, each once.
std::vector<std::string> filesOfScene(const std::string& scene) {
    const rt::ProjectSettings project = rt::ProjectSettings::load(rt::defaultAssetsDir());
    std::vector<std::string> texts{fileText(rt::sceneFilePath(project, scene))};
    std::set<std::string> seen, waiting;
    templatesPlaced(Json::parse(texts.front()), waiting);
    while (!waiting.empty()) {
        const std::string path = *waiting.begin();
        waiting.erase(waiting.begin());
        if (!seen.insert(path).second) continue;
        texts.push_back(fileText(fs::path(project.root()) / (path + ".json")));
        templatesPlaced(Json::parse(texts.back()), waiting);
    }
    return texts;
}

// The floor of a load: parsing the JSON of every file it reads, each once.
void runShippedSceneParse(benchmark::State& state, const std::string& scene) {
    const std::vector<std::string> texts = filesOfScene(scene);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            Json parsed = Json::parse(text);
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.counters["files"] = static_cast<double>(texts.size());
}

void registerShippedSceneLoads() {
    for (const std::string& scene : bench::shippedScenes()) {
        const std::string load = "scene_load/shipped/" + scene;
        const std::string parse = "scene_load/parse/" + scene;
        benchmark::RegisterBenchmark(load.c_str(), runShippedSceneLoad, scene)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(parse.c_str(), runShippedSceneParse, scene)->Unit(benchmark::kMillisecond);
        bench::addRatio({"loadSceneNow, " + scene, load, "", parse, scene == "GamePlay" ? kGamePlayLoadGoal : 0});
    }
}

bool registerSceneLoadBenchmarks() {
    registerShippedSceneLoads();
    benchmark::RegisterBenchmark("scene_load/load_scene_now_5000", runSceneLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene_load/json_parse_5000", runJsonParse)->Unit(benchmark::kMillisecond);
    // The goal of 3.0 is met while the load takes at most three times the parse: against a 20 ms
    // parse, up to 60 ms.
    return bench::addRatio(
        {"loadSceneNow, 5000 objects", "scene_load/load_scene_now_5000", "", "scene_load/json_parse_5000", 3.0});
}

// The initialiser is what registers the benchmarks; the value itself is not read.
[[maybe_unused]] const bool registered = registerSceneLoadBenchmarks();

}  // namespace

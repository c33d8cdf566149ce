// Scene and template files: the loader must refuse anything it cannot build with one message,
// and what it builds must wake and run a frame.
#include <filesystem>

#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
const char* const kSceneName = "fuzz_input";

// The test assets with the input as one more scene: everything but the scenes folder is linked,
// so the input's templates, materials and meshes resolve as in a test scene.
const std::string& sceneAssetsDir() {
    static const std::string dir = [] {
        const fs::path root = fs::path(scratchDir()) / "scene-assets";
        fs::create_directories(root / "scenes");
        for (const auto& entry : fs::directory_iterator(testAssetsDir())) {
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        return root.string();
    }();
    return dir;
}

void asScene(std::string_view bytes) {
    writeScratch("scene-assets/scenes/" + std::string(kSceneName) + ".json", bytes);
    auto world = freshWorld(sceneAssetsDir());
    if (world->loadSceneNow(kSceneName)) world->frame(kFrame);
}

void asTemplate(std::string_view bytes) {
    const std::string file = writeScratch("template.json", bytes);
    auto world = freshWorld(sceneAssetsDir());
    try {
        const rt::Template tmpl("templates/fuzz_input", rt::parseTemplateFile(file, world->project()));
        if (world->instantiate(tmpl)) world->frame(kFrame);
    } catch (const rt::LoadFailure&) {
        // refused with its message, as Assets::get<Template> refuses it
    }
}

}  // namespace

void sceneFile(std::string_view bytes) {
    asScene(bytes);
    asTemplate(bytes);
}

}  // namespace fuzz

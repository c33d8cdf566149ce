#include "app/automation/Runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/automation/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace automation {

std::string savedGameDir(const RunOptions& options) {
    return options.dataDir.empty() ? rt::defaultDataDir() : options.dataDir;
}

std::unique_ptr<rt::World> openWorld(const RunOptions& options) {
    rt::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.prefs = rt::openSqliteStore((std::filesystem::path(savedGameDir(options)) / "savegame.db").string());
    worldOptions.seed = options.seed;
    auto world = std::make_unique<rt::World>(std::move(worldOptions));
    const std::string scene = options.scene.empty() ? world->project().firstScene() : options.scene;
    return world->loadSceneNow(scene) ? std::move(world) : nullptr;
}

int runHeadless(const RunOptions& options) {
    const std::unique_ptr<rt::World> opened = openWorld(options);
    if (!opened) return 1;
    rt::World& world = *opened;
    const std::string dataDir = savedGameDir(options);

    ScriptDriver driver(world, std::cout, std::cerr, options.frameSeconds);
    if (options.script.empty()) {
        const int frames = static_cast<int>(std::ceil(options.playSeconds / options.frameSeconds));
        driver.runFrames(frames);
        std::cerr << "Ran \"" << world.sceneName() << "\" headless for " << frames << " frames (" << world.time().time
                  << " s of game time); the saved game is in " << dataDir << "\n";
        return 0;
    }
    if (options.script == "-") return driver.runScript(std::cin) > 0 ? 2 : 0;
    std::ifstream file(options.script);
    if (!file) {
        rt::Log::error("cannot read the script \"" + options.script + "\"");
        return 1;
    }
    return driver.runScript(file) > 0 ? 2 : 0;
}

} // namespace automation

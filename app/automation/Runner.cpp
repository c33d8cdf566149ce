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

int runHeadless(const RunOptions& options) {
    const std::string dataDir = options.dataDir.empty() ? rt::defaultDataDir() : options.dataDir;
    rt::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.prefs = rt::openSqliteStore((std::filesystem::path(dataDir) / "savegame.db").string());
    worldOptions.seed = options.seed;
    rt::World world(std::move(worldOptions));

    const std::string scene = options.scene.empty() ? world.project().firstScene() : options.scene;
    if (!world.loadSceneNow(scene)) return 1;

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

#include "app/automation/Runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/automation/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/core/OwnerOnlyFiles.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiPointerInput.h"
#include "platform/window/GameWindow.h"

namespace automation {
namespace {

// An off-screen GLES 3 context for a headless run's screenshot, made before the run so that a
// machine without one says so at once. The world is drawn once, when the run ends: drawing every
// frame of a headless run would cost it more than the game does.
class OffscreenShot {
public:
    // Null, with one error line, when there is no GLES 3 context to be had here.
    static std::unique_ptr<OffscreenShot> open(const rt::World& world) {
        const int width = static_cast<int>(world.screenSize().x), height = static_cast<int>(world.screenSize().y);
        std::string error;
        auto window = rt::GameWindow::open({.width = width, .height = height, .offscreen = true}, &error);
        if (window) return std::unique_ptr<OffscreenShot>(new OffscreenShot(std::move(window)));
        cannotDraw(error);
        return nullptr;
    }

    // Draws the world as the run left it; false, with one error line, when the renderer fails.
    bool draw(rt::World& world) {
        const rt::PixelSize size = window_->drawableSize();
        try {
            renderer_ = std::make_unique<rt::gl::GlRenderer>(world, size.width, size.height);
            renderer_->followSavedQuality();
        } catch (const std::runtime_error& failure) {  // the renderer could not start on this driver
            cannotDraw(failure.what());
            return false;
        }
        renderer_->render();
        return true;
    }

private:
    explicit OffscreenShot(std::unique_ptr<rt::GameWindow> window) : window_(std::move(window)) {}
    static void cannotDraw(const std::string& why) {
        rt::Log::error("cannot draw the screenshot headless, through SDL's offscreen driver (" + why +
                       "); take it in a window instead, under xvfb-run if there is no display");
    }

    std::unique_ptr<rt::GameWindow> window_;
    std::unique_ptr<rt::gl::GlRenderer> renderer_;  // needs the window's context: goes first
};

// The script, or the frames asked for; the exit code of runHeadless.
int play(ScriptDriver& driver, const rt::World& world, const RunOptions& options) {
    if (options.script.empty()) {
        const int frames = options.frames > 0 ? options.frames
                                              : static_cast<int>(std::ceil(options.playSeconds / options.frameSeconds));
        driver.runFrames(frames);
        std::cerr << "Ran \"" << world.sceneName() << "\" headless for " << frames << " frames (" << world.time().time
                  << " s of game time); the saved game is in " << savedGameDir(options) << "\n";
        return 0;
    }
    if (options.script == "-") return driver.runScript(std::cin) > 0 ? 2 : 0;
    std::ifstream file;
    if (!openScript(options.script, file)) return 1;
    return driver.runScript(file) > 0 ? 2 : 0;
}

}  // namespace

bool openScript(const std::string& path, std::ifstream& file) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored)) file.open(path);
    if (file.is_open() && file) return true;
    rt::Log::error("cannot read the script \"" + path + "\"");
    return false;
}

std::string savedGameDir(const RunOptions& options) {
    return options.dataDir.empty() ? rt::defaultDataDir() : options.dataDir;
}

void keepLog(const RunOptions& options) {
    const std::filesystem::path dir = savedGameDir(options);
    rt::makeOwnerOnlyFolders(dir.string());  // the saved game's folder, as it would make it
    const std::string file = (dir / kLogFile).string();
    if (!rt::Log::keepIn(file)) rt::Log::error("cannot write the log file \"" + file + "\"");
}

std::unique_ptr<rt::World> openWorld(const RunOptions& options) {
    rt::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.dataDir = savedGameDir(options);
    worldOptions.prefs = rt::openSqliteStore((std::filesystem::path(worldOptions.dataDir) / "savegame.db").string());
    worldOptions.seed = options.seed;
    auto world = std::make_unique<rt::World>(std::move(worldOptions));
    const std::string scene = options.scene.empty() ? world->project().firstScene() : options.scene;
    return world->loadSceneNow(scene) ? std::move(world) : nullptr;
}

bool writeScreenshot(const RunOptions& options) {
    if (options.screenshot.empty() || rt::captureScreenshot(options.screenshot)) return true;
    rt::Log::error("cannot write the screenshot \"" + options.screenshot + "\"");
    return false;
}

int runHeadless(const RunOptions& options) {
    const std::unique_ptr<rt::World> opened = openWorld(options);
    if (!opened) return 1;
    rt::World& world = *opened;
    std::unique_ptr<OffscreenShot> shot;
    if (!options.screenshot.empty() && !(shot = OffscreenShot::open(world))) return 1;

    rt::UiPointerInput pointer(world);  // scripted touches press on-screen buttons too
    ScriptDriver driver(world, std::cout, std::cerr, options.frameSeconds);
    const int result = play(driver, world, options);
    if (result == 1) return 1;
    if (shot && !shot->draw(world)) return 1;
    return writeScreenshot(options) ? result : 1;
}

}  // namespace automation

// The game in a phone's browser: the window build's session on the page's canvas, stepped once
// per animation frame, with the saved game in /save (the page keeps that folder in IndexedDB)
// and the browser's own tilt, orientation and share sheet. `stuntgameDrive(line)` on the page
// runs one automation command and returns what it printed (tests drive the page with it).
#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/WindowSession.h"
#include "app/automation/Runner.h"
#include "app/automation/ScriptDriver.h"
#include "app/replay/Ghosts.h"
#include "app/replay/ReplayRunner.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/web/BrowserMotion.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserShare.h"
#include "platform/window/GameWindow.h"

namespace {

// Everything the page keeps alive between animation frames.
struct WebGame {
    std::unique_ptr<rt::World> world;
    std::unique_ptr<rt::GameWindow> window;
    std::unique_ptr<replay::Ghosts> ghosts;  // before the renderer: placed, then drawn
    std::unique_ptr<automation::WindowSession> session;
    rt::web::BrowserMotion motion;
    std::ostringstream driverOut;
    std::unique_ptr<automation::ScriptDriver> driver;
    std::string lastAnswer;
    bool drewFirstFrame = false;
};

WebGame* game = nullptr;

void frame() {
    if (!game->session->loop().step()) {
        emscripten_cancel_main_loop();
        game->world->prefs().flush();
        rt::web::leaveGame();
        return;
    }
    if (game->drewFirstFrame) return;
    game->drewFirstFrame = true;
    rt::web::firstFrameDrawn();
}

bool start() {
    automation::RunOptions options;
    options.dataDir = rt::web::savedGameFolder();
    game = new WebGame();
    game->world = automation::openWorld(options);
    if (!game->world) return false;
    rt::World& world = *game->world;
    std::string error;
    game->window = rt::GameWindow::open({}, &error);
    if (!game->window) {
        rt::Log::error("cannot draw the game in this browser: " + error);
        return false;
    }
    game->ghosts = std::make_unique<replay::Ghosts>(world);
    automation::WindowRun run;
    run.player = true;
    game->session = std::make_unique<automation::WindowSession>(world, *game->window, run);
    world.input().addSource(game->motion);
    world.services().setAndroidBridge(std::make_unique<rt::web::BrowserShare>());
    game->driver =
        std::make_unique<automation::ScriptDriver>(world, game->driverOut, game->driverOut, options.frameSeconds);
    return true;
}

}  // namespace

// One automation command, run between two animation frames; what it printed (answers and error
// lines), without the final newline.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stuntgame_drive(const char* line) {
    game->driverOut.str("");
    game->driver->runLine(automation::ScriptLine(line, 1));
    game->lastAnswer = game->driverOut.str();
    while (!game->lastAnswer.empty() && game->lastAnswer.back() == '\n') game->lastAnswer.pop_back();
    return game->lastAnswer.c_str();
}

// Plays a replay file of the page's file system as `stuntgame --headless --replay FILE --poses`
// does; its outcome line. For comparing this build's physics with the desktop's, on a page
// opened with ?replays, where no game runs beside it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stuntgame_replay(const char* file) {
    static std::string line;
    std::ostringstream out;
    replay::runReplay(file, "", out, true);
    line = out.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line.c_str();
}

int main() {
    if (rt::web::replaysOnly()) return 0;
    rt::Log::setEcho(rt::Log::Echo::Errors);  // as a player's desktop run: the console shows only errors
    try {
        if (!start()) return 1;
    } catch (const std::exception& failure) {  // the renderer could not start on this browser's WebGL
        rt::Log::error(std::string("cannot draw the game: ") + failure.what());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

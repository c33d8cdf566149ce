#include "platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace rt::web {

std::string savedGameFolder() { return "/save"; }

void firstFrameDrawn() {
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

void leaveGame() {
    EM_ASM({
        if (Module.stuntgameQuit) Module.stuntgameQuit();
    });
}

}  // namespace rt::web

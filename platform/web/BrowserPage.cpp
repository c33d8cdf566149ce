/*
 * Calls into the page's JavaScript; the two notices to the page do nothing when it has not set the
 * hook they call.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace rt::web {

std::string savedGameFolder() { return "/save"; }

bool replaysOnly() {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has("replays") ? 1 : 0; }) != 0;
}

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

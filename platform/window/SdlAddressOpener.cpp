/*
 * Passes the address to SDL_OpenURL; a non-zero result is logged with SDL's error text.
 */
#include "platform/window/SdlAddressOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace rt {

void SdlAddressOpener::open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) Log::error("cannot open " + address + ": " + SDL_GetError());
}

}  // namespace rt

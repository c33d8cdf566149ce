#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

#include <vector>
#endif

namespace rt {
namespace {

void requestGles3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own frame with depth
}

std::string sdlFailure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// With no display SDL falls back to its offscreen driver: a window nobody sees, left running.
// That is only wanted when asked for (SDL_VIDEODRIVER=offscreen, or an offscreen window).
bool fellBackToOffscreen() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 && !(asked && std::strstr(asked, "offscreen"));
}

// A Linux desktop names its display in the environment; without one SDL would only try drivers
// that cannot show a window there (and the Wayland library complains on the way). SDL_VIDEODRIVER
// still picks one by hand (KMSDRM on a console).
bool noDesktopDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto unset = [](const char* name) { return !std::getenv(name) || !*std::getenv(name); };
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

// Empty once video runs on a driver that shows the window, or on the offscreen one asked for.
// SDL reads the driver once, as video starts; the choice is not left behind for later windows.
std::string startVideo(bool offscreen) {
    if (!offscreen && noDesktopDisplay()) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = sdlFailure("no video");
    } else if (fellBackToOffscreen()) {
        failure = "no display: SDL could only draw off screen";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return failure;
}

#ifdef __SANITIZE_ADDRESS__
// Mesa's EGL/GLX library and its driver are unloaded with the last display, before the leak
// checker runs at exit; the blocks their globals still hold then look leaked. Kept mapped, they
// are seen as reachable.
void keepGlDriverMapped() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const char* path = info->dlpi_name;
            if (std::strstr(path, "/dri/") || std::strstr(path, "libgallium") || std::strstr(path, "_mesa.so"))
                static_cast<std::vector<std::string>*>(found)->emplace_back(path);
            return 0;
        },
        &drivers);
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string* error) {
    if (std::string failure = startVideo(options.offscreen); !failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    requestGles3();
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (error) *error = sdlFailure(window ? "no OpenGL ES 3.0 context" : "no window");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifdef __SANITIZE_ADDRESS__
    keepGlDriverMapped();
#endif
    SDL_GL_SetSwapInterval(1);  // no vsync on some drivers (off-screen): frames are then just not paced
    return std::unique_ptr<GameWindow>(new GameWindow(window, context));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize GameWindow::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

float GameWindow::pixelsPerInch() const {
#ifdef __EMSCRIPTEN__
    // A browser's CSS pixel is a phone's density-independent pixel, 1/160 inch.
    return 160.0f * static_cast<float>(emscripten_get_device_pixel_ratio());
#else
    float dotsPerInch = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dotsPerInch, nullptr, nullptr) != 0 || dotsPerInch <= 0) return 0;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // The display's figure is in window units; high-density drawables have more pixels than that.
    return width > 0 ? dotsPerInch * static_cast<float>(drawableSize().width) / static_cast<float>(width) : dotsPerInch;
#endif
}

uint32_t GameWindow::id() const { return SDL_GetWindowID(window_); }

void GameWindow::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::hide() { SDL_HideWindow(window_); }

void GameWindow::show() { SDL_ShowWindow(window_); }

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

}  // namespace rt

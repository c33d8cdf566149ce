#pragma once
// The game's window: resizable, with an OpenGL ES 3.0 context (functions loaded through
// libepoxy) made current on the calling thread, swapping on vsync where the driver allows.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace rt {

struct WindowOptions {
    std::string title = "Stunt driving game";
    int width = 1280;
    int height = 720;
    // Drawn off screen through SDL's offscreen driver (EGL underneath): no display needed, nothing
    // shown. Headless runs draw their screenshots so.
    bool offscreen = false;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class GameWindow {
public:
    // Null, with the reason in `error`, when there is no display or no GLES 3 context to be had.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The size of what is drawn, in pixels (more than the window size on high-density screens).
    PixelSize drawableSize() const;
    // Drawable pixels per inch of the display the window is on; 0 when the display does not say.
    float pixelsPerInch() const;
    uint32_t id() const;
    void toggleFullscreen();
    void hide();
    void show();
    void present();

private:
    GameWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
};

}  // namespace rt

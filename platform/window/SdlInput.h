#pragma once
// The window build's devices as an input source: keyboard, mouse (as the pointer and as a touch,
// so on-screen buttons work with a mouse), touch screens and game-controller buttons.
// Screen positions are turned to the game's pixels with the origin bottom-left.
#include "platform/input/InputSource.h"

union SDL_Event;

namespace rt {

class SdlInput : public InputSource {
public:
    // `height` is the drawable height in pixels, kept up to date by the window's resize events.
    explicit SdlInput(int height) : height_(height) {}
    void setHeight(int height) { height_ = height; }

    // Called for every SDL event of the frame loop.
    void handle(const SDL_Event& event);
    void poll(InputReport& report) override;

private:
    Vec2 toScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    void mouseAsTouch(TouchPhase phase, float x, float y);

    InputReport pending_;
    int height_;
    bool mouseDown_ = false;
    unsigned buttons_ = 0;
};

} // namespace rt

#pragma once
// The GL context every drawing benchmark draws in: one window of SDL's off-screen driver (no
// display needed), opened at first use and kept for the whole run. The window is only the
// context's: what is drawn goes to each renderer's off-screen frame.
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/window/GameWindow.h"

namespace bench {

class GlContext {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    static GlContext& get() {
        static GlContext context;
        return context;
    }
    bool canDraw() const { return window_ != nullptr; }
    const std::string& whyNot() const { return whyNot_; }

private:
    GlContext() : window_(openOffscreenWindow(whyNot_)) {}

    // SDL reads the variables when its video starts.
    static std::unique_ptr<rt::GameWindow> openOffscreenWindow(std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
        return rt::GameWindow::open({"render bench", kWidth, kHeight}, &error);
    }

    std::string whyNot_;
    std::unique_ptr<rt::GameWindow> window_;
};

}  // namespace bench

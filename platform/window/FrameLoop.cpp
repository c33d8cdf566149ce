/*
 * Drives the game one step at a time: events are handled first, then a frame runs unless the loop
 * is paused. Window and app events set three separate flags, any of which pauses the loop, and
 * pausedChanged acts when the combined state flips. lastFrameTime_ ties the parts together: each
 * frame measures from it, and resuming resets it.
 */
#include "platform/window/FrameLoop.h"

#include <SDL.h>

#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace rt {
namespace {

constexpr int kPausedWaitMs = 100;  // how long a paused loop sleeps waiting for an event

double performanceSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FrameLoop::FrameLoop(GameWindow& window, World& world, Clock clock)
    : window_(window), world_(world), clock_(clock ? std::move(clock) : Clock(performanceSeconds)) {
    lastFrameTime_ = clock_();
}

void FrameLoop::run() {
    while (step()) {
    }
}

bool FrameLoop::step() {
    SDL_Event event;
    // Sleeping in the wait keeps a paused loop from spinning. The wait takes the event off the
    // queue, so it has to be handled here; the poll below will not see it again.
    if (paused() && SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    if (world_.quitRequested()) return false;
    if (!paused()) runFrame();
    return !world_.quitRequested();
}

void FrameLoop::runFrame() {
    followDrawableSize();
    if (beforeFrame) beforeFrame();
    // The callback may have asked to quit, in which case no further frame is run or presented.
    if (world_.quitRequested()) return;
    const double now = clock_();
    if (stepWorld) {
        stepWorld();
    } else {
        world_.frame(static_cast<float>(now - lastFrameTime_));
    }
    // Also updated when stepWorld ran the frame, so going back to real time does not feed in all
    // the time since the last measured frame.
    lastFrameTime_ = now;
    window_.present();
}

void FrameLoop::followDrawableSize() {
    const PixelSize size = window_.drawableSize();
    // The stored size starts at 0 by 0, so the first frame reports any other size before the world
    // runs.
    if (size.width == drawableSize_.width && size.height == drawableSize_.height) return;
    drawableSize_ = size;
    world_.setScreenSize(Vec2(static_cast<float>(size.width), static_cast<float>(size.height)));
    if (onResize) onResize(size);
}

void FrameLoop::handle(const SDL_Event& event) {
    for (const auto& listener : listeners_) listener(event);
    switch (event.type) {
    case SDL_QUIT: world_.quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: inBackground_ = true; break;
    case SDL_APP_DIDENTERFOREGROUND: inBackground_ = false; break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    case SDL_KEYDOWN:
        // Holding a key down sends repeats, which would otherwise toggle fullscreen over and over.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) window_.toggleFullscreen();
        if (event.key.keysym.sym == SDLK_F3 && onDebugKey) onDebugKey();
        break;
    default: break;
    }
    // Checked after each event, so a pause and a resume arriving in the same batch are both
    // noticed.
    pausedChanged();
}

void FrameLoop::handleWindowEvent(const SDL_Event& event) {
    // Events of other windows must not pause or quit this loop.
    if (event.window.windowID != window_.id()) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: world_.quit(); break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    default: break;
    }
}

void FrameLoop::pausedChanged() {
    // Only a change of the combined state counts: minimising a window that is already hidden does
    // not flush again.
    if (paused() == wasPaused_) return;
    wasPaused_ = paused();
    if (wasPaused_) {
        world_.prefs().flush();  // the player may never come back
    } else {
        lastFrameTime_ = clock_();  // the time away is not game time
    }
}

}  // namespace rt

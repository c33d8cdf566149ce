/*
 * Joins a world to a window: the constructor builds the renderer, sound, pointer and overlay, then
 * ties the frame loop's callbacks to them and to the hooks of the run. The callbacks capture this
 * session, so it must stay in place while the loop runs. World and window are borrowed and must
 * outlive it.
 */
#include "app/WindowSession.h"

#include "platform/audio/openal/OpenAlOutput.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UiHitTest.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlAddressOpener.h"

namespace automation {

WindowSession::WindowSession(rt::World& world, rt::GameWindow& window, const WindowRun& run)
    : world_(world),
      devicesAreInput_(!run.stepWorld),  // a replay's input is its own
      renderer_(world, window.drawableSize().width, window.drawableSize().height),
      sound_(rt::openal::OpenAlOutput::open(world)),
      pointer_(world),
      overlay_(world),
      loop_(window, world),
      devices_(window.drawableSize().height) {
    renderer_.followSavedQuality();
    // A scripted run only logs the links it presses; a player gets the browser.
    if (run.player) world.services().setAddressOpener(std::make_unique<rt::SdlAddressOpener>());
    pointer_.minimumTouchSize = rt::minimumTouchPixels(window.pixelsPerInch());
    renderer_.showDebugOverlay(&overlay_);
    loop_.onDebugKey = [this] { overlay_.toggle(); };
    devices_.openDevices();
    if (devicesAreInput_) world.input().addSource(devices_);
    loop_.addEventListener([this](const SDL_Event& event) { devices_.handle(event); });
    // The renderer and the devices both work from the drawable's size, so a resize must reach
    // both.
    loop_.onResize = [this](rt::PixelSize s) {
        renderer_.resize(s.width, s.height);
        devices_.setHeight(s.height);
    };
    loop_.beforeFrame = run.beforeFrame;
    loop_.stepWorld = run.stepWorld;
}

WindowSession::~WindowSession() {
    // The input holds a reference to a member of this session, so it must let go before that
    // member is destroyed.
    if (devicesAreInput_) world_.input().removeSource(devices_);
}

}  // namespace automation

#pragma once
// The window build's devices as an input source: keyboard, mouse (as the pointer and as a touch,
// so on-screen buttons work with a mouse), touch screens, game controllers (SdlControllers.h),
// the accelerometer and the screen orientation.
// Screen positions are turned to the game's pixels with the origin bottom-left.
//
// Tilt comes from an accelerometer when there is one: the device's own (SDL's sensors) or a game
// controller's. Without one, Q and E tilt the device by 30 degrees about its y axis while held:
// Q to acceleration x = +0.5 g (the bike's tilt steering reads it as leaning back), E to
// x = -0.5 g (leaning forward); both or neither: flat, (0, 0, -1). The orientation is what the
// display says, landscape-left where it says nothing (desktops).
#include <cstdint>
#include <map>

#include "platform/input/InputSource.h"
#include "platform/window/SdlControllers.h"

union SDL_Event;
struct _SDL_Sensor;

namespace rt {

// An SDL accelerometer reading (m/s², the push against gravity: +9.8 on z for a phone lying on
// its back) in the game's convention (g, the pull of gravity: that phone reads (0, 0, -1)).
Vec3 accelerationInG(const float metresPerSecondSquared[3]);
// SDL's display orientation (SDL_DisplayOrientation) as the game's; landscape-left when unknown.
ScreenOrientation screenOrientation(int sdlOrientation);

class SdlInput : public InputSource {
public:
    // `height` is the drawable height in pixels, kept up to date by the window's resize events.
    explicit SdlInput(int height) : height_(height) {}
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setHeight(int height) { height_ = height; }

    // Starts SDL's game-controller and sensor subsystems (controllers plugged in are announced
    // by the next events), opens the accelerometers and reports the display's orientation. Call
    // it once the window is open. Without it only events handed in count (tests).
    void openDevices();
    // Called for every SDL event of the frame loop.
    void handle(const SDL_Event& event);
    void poll(InputReport& report) override;

    bool hasAccelerometer() const { return !accelerometers_.empty() || controllers_.hasAccelerometer(); }

private:
    // Closes SDL's subsystems after the devices that need them.
    struct Subsystems {
        uint32_t flags = 0;
        ~Subsystems();
    };

    Vec2 toScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    void key(const SDL_Event& event);
    void mouseButton(const SDL_Event& event);
    void finger(const SDL_Event& event);
    void mouseAsTouch(TouchPhase phase, float x, float y);
    void controller(const SDL_Event& event);
    Vec3 keyTilt() const;

    InputReport pending_;
    int height_;
    bool mouseDown_ = false;
    unsigned buttons_ = 0;
    bool tiltQ_ = false;
    bool tiltE_ = false;
    Subsystems subsystems_;
    SdlControllers controllers_;
    std::map<int32_t, _SDL_Sensor*> accelerometers_;  // by SDL's instance id
};

}  // namespace rt

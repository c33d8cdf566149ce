#pragma once
// The game controllers plugged in, as an input source's news: each is opened when SDL announces
// it (those plugged in before the game started are announced at start-up too) and forgotten when
// it goes, and whatever it held is let go then. Buttons are the joystick buttons
// Joystick1Button0..19 (SDL's button order: A is 0, B 1, X 2, Y 3), held while any controller
// holds them. The left stick, past a dead zone, and the d-pad, whichever is pushed further, are
// the virtual axes "Horizontal" and "Vertical" (right and up positive); of several controllers
// the one pushed furthest counts. A controller with an accelerometer has it switched on; its
// readings come as SDL_CONTROLLERSENSORUPDATE events (SdlInput reads them).
#include <bitset>
#include <cstdint>
#include <map>

#include "platform/input/InputSource.h"

union SDL_Event;
struct _SDL_GameController;

namespace rt {

// A stick axis as SDL reads it (-32768 to 32767) as an axis value: 0 inside the dead zone, then
// rising evenly to -1 or 1 at the end of its travel, so that a worn stick at rest reads nothing.
float stickValue(int16_t raw);

class SdlControllers {
public:
    SdlControllers() = default;
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Adds the news of a controller event to `report`; false when it is not a controller event
    // this class handles.
    bool handle(const SDL_Event& event, InputReport& report);
    // Whether a controller with its accelerometer switched on is plugged in.
    bool hasAccelerometer() const;

private:
    static constexpr int kButtons = 20;  // as many as there are joystick key codes
    using Buttons = std::bitset<kButtons>;

    struct Controller {
        _SDL_GameController* handle = nullptr;  // null when SDL could not open it
        Vec2 stick{0, 0};                       // after the dead zone, y up
        Buttons buttons;
        bool accelerometer = false;
    };

    // Runs `change`, then reports the buttons and axes it changed for the game.
    template <class Change>
    void reportChanges(InputReport& report, Change change);
    void open(int deviceIndex, InputReport& report);
    void close(int32_t id, InputReport& report);
    Buttons heldButtons() const;
    // The axes of all controllers together.
    Vec2 axes() const;

    std::map<int32_t, Controller> controllers_;  // by SDL's instance id
};

}  // namespace rt

#pragma once
// Where input comes from: the window build's devices, or a script (ScriptedInput). Input polls
// every source once a frame; a source hands over what happened since the last poll.
#include <cmath>
#include <optional>
#include <vector>

#include "platform/input/AxisValues.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Ended or Canceled: the finger has left the screen.
inline bool isEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Of two values of one axis, the one pushed further (the first on a tie): how two devices that
// drive the same axis combine, so that together they never go past what either gives.
inline float largerMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct KeyEvent {
    KeyCode key;
    bool down;
};

// One piece of news of a finger, at a screen position (pixels, origin bottom-left). Moved and
// Stationary both say "still down here"; the phase a frame reports follows from the movement.
struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

// Everything a source saw since its last poll, in the order it happened. Empty optionals: no news.
struct InputReport {
    std::vector<KeyEvent> keys;
    std::vector<TouchEvent> touches;
    std::optional<Vec2> mousePosition;
    std::optional<unsigned> mouseButtons;  // bit n: button n held
    float mouseScroll = 0.0f;
    std::optional<Vec3> acceleration;
    std::optional<bool> accelerometer;  // whether the device has one (its readings are real tilt)
    std::optional<ScreenOrientation> orientation;
    AxisValues axes;  // virtual axes set to a value until set again
    // Virtual axes a game controller holds (stick, d-pad) until it reports again. Input takes the
    // larger of these and the keys' value: a key pressed against a half-pushed stick wins.
    AxisValues controllerAxes;

    // Adds `later` after what this report holds: events appended, newer values win.
    void append(const InputReport& later);
    // No news again, keeping the room the lists have grown (a report filled every frame).
    void clear();
    // Room for a usual frame's news, so that a report filled every frame allocates nothing.
    void makeRoom();
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened since the last call to `report`, then forgets it.
    virtual void poll(InputReport& report) = 0;
};

}  // namespace rt

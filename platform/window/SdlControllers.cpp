/*
 * Turns SDL's controller events into button and axis changes in an input report. Each controller's
 * state sits in controllers_ under its instance id, and handle() routes an event to open(),
 * close() or a direct update of that state. Changes to the map run inside reportChanges(), which
 * compares the combined state of all controllers before and after. A change made outside it would
 * never reach the report.
 */
#include "platform/window/SdlControllers.h"

#include <SDL.h>

#include <algorithm>

namespace rt {
namespace {

// A quarter of the travel: the drift of worn sticks stays inside it.
constexpr float kDeadZone = 0.25f;

KeyCode joystickButton(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Joystick1Button0) + button);
}

}  // namespace

float stickValue(int16_t raw) {
    // The negative end reaches one step further than the positive: -32768 / 32767 falls just below
    // -1, so it is clamped.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float beyond = std::fabs(value) - kDeadZone;
    // Rescaled so that the value starts from 0 at the edge of the dead zone instead of jumping to
    // 0.25: raw 16384 is about 0.5, 0.25 beyond the zone, and gives 0.25 / 0.75 = 0.33.
    return beyond <= 0.0f ? 0.0f : std::copysign(beyond / (1.0f - kDeadZone), value);
}

SdlControllers::~SdlControllers() {
    for (auto& [id, controller] : controllers_) {
        if (controller.handle) SDL_GameControllerClose(controller.handle);
    }
}

bool SdlControllers::handle(const SDL_Event& event, InputReport& report) {
    switch (event.type) {
    // For an added device SDL's `which` is a device index; in the other controller events it is
    // the instance id.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which, report); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which, report); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // std::bitset::set throws for a position out of range, so buttons past the last key code
        // are dropped here.
        if (event.cbutton.button >= kButtons) return true;
        reportChanges(report, [&] {
            controllers_[event.cbutton.which].buttons.set(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        });
        return true;
    case SDL_CONTROLLERAXISMOTION:
        reportChanges(report, [&] {
            Vec2& stick = controllers_[event.caxis.which].stick;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = stickValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -stickValue(event.caxis.value);  // SDL: down
        });
        return true;
    default: return false;
    }
}

bool SdlControllers::hasAccelerometer() const {
    return std::any_of(controllers_.begin(), controllers_.end(),
                       [](const auto& entry) { return entry.second.accelerometer; });
}

void SdlControllers::open(int deviceIndex, InputReport& report) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return;
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // An entry with a null handle, made by a button or axis event, does not count as known and is
    // filled in below.
    if (const auto known = controllers_.find(id); known != controllers_.end() && known->second.handle) {
        SDL_GameControllerClose(handle);  // announced twice: SDL counts opens, one is enough
        return;
    }
    reportChanges(report, [&] {
        Controller& controller = controllers_[id];
        controller.handle = handle;
        // True only when the sensor exists and SDL managed to enable it (0 is success).
        controller.accelerometer = SDL_GameControllerHasSensor(handle, SDL_SENSOR_ACCEL) &&
                                   SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    });
}

void SdlControllers::close(int32_t id, InputReport& report) {
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    // Erasing inside reportChanges() is what releases the buttons this controller held and returns
    // its axes to rest.
    reportChanges(report, [&] { controllers_.erase(it); });
}

// Since combined states are compared, a button that two controllers hold is reported as released
// only when the second lets go.
template <class Change>
void SdlControllers::reportChanges(InputReport& report, Change change) {
    const Buttons buttonsBefore = heldButtons();
    const Vec2 axesBefore = axes();
    change();
    const Buttons buttons = heldButtons();
    for (int button = 0; button < kButtons; ++button) {
        if (buttons[button] != buttonsBefore[button]) report.keys.push_back({joystickButton(button), buttons[button]});
    }
    const Vec2 now = axes();
    if (now.x != axesBefore.x) report.controllerAxes["Horizontal"] = now.x;
    if (now.y != axesBefore.y) report.controllerAxes["Vertical"] = now.y;
}

SdlControllers::Buttons SdlControllers::heldButtons() const {
    Buttons held;
    for (const auto& [id, controller] : controllers_) held |= controller.buttons;
    return held;
}

Vec2 SdlControllers::axes() const {
    Vec2 combined{0, 0};
    for (const auto& [id, controller] : controllers_) {
        const Buttons& b = controller.buttons;
        // Opposite directions pressed together cancel out: 1 - 1 = 0.
        const Vec2 dpad(static_cast<float>(b[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) - b[SDL_CONTROLLER_BUTTON_DPAD_LEFT],
                        static_cast<float>(b[SDL_CONTROLLER_BUTTON_DPAD_UP]) - b[SDL_CONTROLLER_BUTTON_DPAD_DOWN]);
        combined.x = largerMagnitude(combined.x, largerMagnitude(controller.stick.x, dpad.x));
        combined.y = largerMagnitude(combined.y, largerMagnitude(controller.stick.y, dpad.y));
    }
    return combined;
}

}  // namespace rt

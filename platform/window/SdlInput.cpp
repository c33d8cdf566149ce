/*
 * Gathers SDL events into a pending report that poll() hands over and empties. Keys, mouse,
 * fingers and sensors are turned into the game's terms here, and events of other types go to the
 * controllers. The left mouse button also plays a touch, and Q and E stand in for tilt while there
 * is no accelerometer. Button, drag and tilt-key states are kept outside the report, so they last
 * from one poll to the next.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <optional>

#include "platform/core/Log.h"

namespace rt {
namespace {

// The mouse plays finger 1000, well apart from real fingers.
constexpr int kMouseFinger = 1000;
// sin 30 degrees: a tilt a player gives a phone without losing sight of the screen.
constexpr float kKeyTilt = 0.5f;

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// KeyCode must keep each run consecutive: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. Other
// keys need an entry in the table, else the answer is empty and key() adds no key news.
std::optional<KeyCode> keyFor(SDL_Keycode key) {
    static const std::map<SDL_Keycode, KeyCode> special{
        {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},     {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},  {SDLK_SPACE, KeyCode::Space},        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},     {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
    };
    if (auto it = special.find(key); it != special.end()) return it->second;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

// SDL gives the mouse in the window's units; a high-density window (a browser page at a device
// pixel ratio above 1, a scaled desktop) draws more pixels than that, and the game's are pixels.
// Touches come normalised and need no such turn.
Vec2 mouseInPixels(uint32_t windowId, int x, int y) {
    // Stays 1 when the window is not found or a size is zero. A window 1280 units wide and drawn
    // 2560 pixels wide gives 2, so x = 100 becomes 200.
    Vec2 scale{1.0f, 1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
        if (width > 0 && height > 0 && pixelWidth > 0 && pixelHeight > 0) {
            scale = {static_cast<float>(pixelWidth) / static_cast<float>(width),
                     static_cast<float>(pixelHeight) / static_cast<float>(height)};
        }
    }
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

}  // namespace

// The sign turns the push against gravity into its pull: (0, 0, 9.80665) becomes (0, 0, -1).
Vec3 accelerationInG(const float metresPerSecondSquared[3]) {
    const float* a = metresPerSecondSquared;
    return -Vec3(a[0], a[1], a[2]) / SDL_STANDARD_GRAVITY;
}

ScreenOrientation screenOrientation(int sdlOrientation) {
    switch (sdlOrientation) {
    case SDL_ORIENTATION_PORTRAIT: return ScreenOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeRight;
    default: return ScreenOrientation::LandscapeLeft;  // SDL's landscape: the right side up
    }
}

SdlInput::Subsystems::~Subsystems() {
    if (flags) SDL_QuitSubSystem(flags);
}

SdlInput::~SdlInput() {
    // Closed in the destructor's body because subsystems_, a member, is destroyed after it and
    // shuts down the sensor subsystem.
    for (const auto& [id, sensor] : accelerometers_) SDL_SensorClose(sensor);
}

void SdlInput::openDevices() {
    constexpr uint32_t kFlags = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
    // The flags are set only once SDL has started both subsystems, so a second call does nothing,
    // a failed one can be tried again, and the destructor quits only what was started.
    if (subsystems_.flags) return;
    if (SDL_InitSubSystem(kFlags) != 0) {
        Log::warning(std::string("no game controllers or accelerometer: ") + SDL_GetError());
        return;
    }
    subsystems_.flags = kFlags;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i)) accelerometers_[SDL_SensorGetInstanceID(sensor)] = sensor;
    }
    pending_.orientation = screenOrientation(SDL_GetDisplayOrientation(0));
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event); break;
    case SDL_MOUSEMOTION: {
        const Vec2 at = mouseInPixels(event.motion.windowID, event.motion.x, event.motion.y);
        pending_.mousePosition = toScreen(at.x, at.y);
        if (mouseDown_) mouseAsTouch(TouchPhase::Moved, at.x, at.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(event); break;
    case SDL_MOUSEWHEEL: pending_.mouseScroll += static_cast<float>(event.wheel.y); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event); break;
    case SDL_SENSORUPDATE:
        if (accelerometers_.count(event.sensor.which)) pending_.acceleration = accelerationInG(event.sensor.data);
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        if (event.csensor.sensor == SDL_SENSOR_ACCEL) pending_.acceleration = accelerationInG(event.csensor.data);
        break;
    case SDL_DISPLAYEVENT:
        if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
            pending_.orientation = screenOrientation(event.display.data1);
        break;
    default: controller(event); break;
    }
}

void SdlInput::key(const SDL_Event& event) {
    if (event.key.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode sym = event.key.keysym.sym;
    if (auto code = keyFor(sym)) pending_.keys.push_back({*code, down});
    if (sym != SDLK_q && sym != SDLK_e) return;
    (sym == SDLK_q ? tiltQ_ : tiltE_) = down;
    // Worked out from both keys, so letting one go while the other is held leaves the other's
    // tilt.
    if (!hasAccelerometer()) pending_.acceleration = keyTilt();
}

void SdlInput::mouseButton(const SDL_Event& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // SDL counts buttons from 1: left, middle and right become the bits 1, 2 and 4.
    const unsigned bit = 1u << (event.button.button - 1);
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    pending_.mouseButtons = buttons_;
    // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. Let through, they
    // would report a finger a second time, beside finger(). As mouseDown_ is not set for them,
    // their motion adds no touch either.
    if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = down;
        const Vec2 at = mouseInPixels(event.button.windowID, event.button.x, event.button.y);
        mouseAsTouch(down ? TouchPhase::Began : TouchPhase::Ended, at.x, at.y);
    }
}

void SdlInput::finger(const SDL_Event& event) {
    int width = 0, height = 0;
    SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    // The remainder stays below 1000, so a finger cannot take the mouse's id: 1003 becomes 3.
    // Positions come as fractions of the window and are multiplied up to drawable pixels.
    pending_.touches.push_back(
        {static_cast<int>(event.tfinger.fingerId % kMouseFinger), phase,
         toScreen(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height))});
}

void SdlInput::mouseAsTouch(TouchPhase phase, float x, float y) {
    pending_.touches.push_back({kMouseFinger, phase, toScreen(x, y)});
}

void SdlInput::controller(const SDL_Event& event) {
    // Read before handle(), which may drop the controller that had it.
    const bool hadAccelerometer = hasAccelerometer();
    if (!controllers_.handle(event, pending_)) return;
    // The last accelerometer went: the keys tilt again, from where they stand.
    if (hadAccelerometer && !hasAccelerometer()) pending_.acceleration = keyTilt();
}

Vec3 SdlInput::keyTilt() const {
    // Q alone gives x = 0.5 and z = -sqrt(0.75), about -0.866; E alone gives x = -0.5; both or
    // neither give (0, 0, -1). Taking z from x keeps the length at 1 g.
    const float x = (tiltQ_ ? kKeyTilt : 0.0f) - (tiltE_ ? kKeyTilt : 0.0f);
    return {x, 0.0f, -std::sqrt(1.0f - x * x)};
}

void SdlInput::poll(InputReport& report) {
    // Set at each poll, since the pending report is replaced by a new one below.
    pending_.accelerometer = hasAccelerometer();
    report.append(pending_);
    pending_ = InputReport{};
}

}  // namespace rt

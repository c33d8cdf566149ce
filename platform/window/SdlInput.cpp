#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace rt {
namespace {

// The mouse plays finger 1000, well apart from real fingers.
constexpr int kMouseFinger = 1000;

std::optional<KeyCode> keyFor(SDL_Keycode key) {
    static const std::map<SDL_Keycode, KeyCode> special{
        {SDLK_UP, KeyCode::UpArrow},         {SDLK_DOWN, KeyCode::DownArrow},     {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},   {SDLK_SPACE, KeyCode::Space},        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},      {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RSHIFT, KeyCode::RightShift},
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

} // namespace

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat) break;
        if (auto key = keyFor(event.key.keysym.sym)) pending_.keys.push_back({*key, event.type == SDL_KEYDOWN});
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.button < 20) {
            const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Joystick1Button0) + event.cbutton.button);
            pending_.keys.push_back({key, event.type == SDL_CONTROLLERBUTTONDOWN});
        }
        break;
    case SDL_MOUSEMOTION:
        pending_.mousePosition = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (mouseDown_) mouseAsTouch(TouchPhase::Moved, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const unsigned bit = 1u << (event.button.button - 1);
        buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
        pending_.mouseButtons = buttons_;
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = down;
            mouseAsTouch(down ? TouchPhase::Began : TouchPhase::Ended, static_cast<float>(event.button.x),
                         static_cast<float>(event.button.y));
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        pending_.mouseScroll += static_cast<float>(event.wheel.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int width = 0, height = 0;
        SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
        if (window) SDL_GL_GetDrawableSize(window, &width, &height);
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        pending_.touches.push_back({static_cast<int>(event.tfinger.fingerId % kMouseFinger), phase,
                                    toScreen(event.tfinger.x * static_cast<float>(width),
                                             event.tfinger.y * static_cast<float>(height))});
        break;
    }
    default:
        break;
    }
}

void SdlInput::mouseAsTouch(TouchPhase phase, float x, float y) {
    pending_.touches.push_back({kMouseFinger, phase, toScreen(x, y)});
}

void SdlInput::poll(InputReport& report) {
    report.append(pending_);
    pending_ = InputReport{};
}

} // namespace rt

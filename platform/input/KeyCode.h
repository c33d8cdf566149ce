#pragma once
// Keyboard keys and joystick buttons, named as scene files, scripts and game code write them
// ("A", "Alpha0", "LeftArrow", "Space", "Escape", "F1", "Joystick1Button2").
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace rt {

// One group of keys a line.
// clang-format off
enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Space, Return, Escape, LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Joystick1Button0, Joystick1Button1, Joystick1Button2, Joystick1Button3, Joystick1Button4,
    Joystick1Button5, Joystick1Button6, Joystick1Button7, Joystick1Button8, Joystick1Button9,
    Joystick1Button10, Joystick1Button11, Joystick1Button12, Joystick1Button13, Joystick1Button14,
    Joystick1Button15, Joystick1Button16, Joystick1Button17, Joystick1Button18, Joystick1Button19,
};
// clang-format on

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Joystick1Button19) + 1;

// One bit per key code.
using KeySet = std::bitset<kKeyCodeCount>;

const std::string& keyCodeName(KeyCode key);
// Exact names only; nothing for an unknown one.
std::optional<KeyCode> keyCodeFromName(const std::string& name);

// A key field in a scene file is the key's name: "key": "LeftArrow".
template <>
struct FieldCodec<KeyCode> {
    static const char* typeName() { return "key name"; }
    static void read(const Json& j, KeyCode& v, LoadContext& ctx);  // throws FieldError
    static Json write(KeyCode v) { return keyCodeName(v); }
};

}  // namespace rt

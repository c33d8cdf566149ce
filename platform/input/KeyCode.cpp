/*
 * Converts key codes to names and back through one list in which position i holds the name of enum
 * value i. The name-to-code map is filled from that same list on the first lookup, so the two
 * directions agree, and scene fields are read through it.
 */
#include "platform/input/KeyCode.h"

#include <map>
#include <vector>

#include "platform/assets/LoadContext.h"

namespace rt {
namespace {

// Every name in enum order; the runs of letters, digits, function keys and joystick buttons are
// spelled out by loops so that they cannot drift from the enum.
std::vector<std::string> buildNames() {
    std::vector<std::string> names{"None"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) names.emplace_back(1, letter);
    for (int digit = 0; digit <= 9; ++digit) names.push_back("Alpha" + std::to_string(digit));
    // These must stay in the enum's order, since a name's position is its code: None is 0, the
    // letters 1 to 26, the digits 27 to 36, so UpArrow lands on 37.
    for (const char* name : {"UpArrow", "DownArrow", "RightArrow", "LeftArrow", "Space", "Return", "Escape",
                             "LeftShift", "RightShift", "LeftControl", "RightControl"}) {
        names.emplace_back(name);
    }
    for (int f = 1; f <= 12; ++f) names.push_back("F" + std::to_string(f));
    for (int button = 0; button <= 19; ++button) names.push_back("Joystick1Button" + std::to_string(button));
    return names;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> all = buildNames();
    return all;
}

}  // namespace

// at() throws std::out_of_range for a value past the last name.
const std::string& keyCodeName(KeyCode key) { return names().at(static_cast<size_t>(key)); }

std::optional<KeyCode> keyCodeFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> byName = [] {
        std::map<std::string, KeyCode> out;
        for (size_t i = 0; i < names().size(); ++i) out[names()[i]] = static_cast<KeyCode>(i);
        return out;
    }();
    const auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

void FieldCodec<KeyCode>::read(const Json& j, KeyCode& v, LoadContext&) {
    // A JSON value that is not a string fails like an unknown name, and v is left unchanged.
    const auto key = j.is_string() ? keyCodeFromName(j.get<std::string>()) : std::nullopt;
    if (!key) throw FieldError("expected a key name, got " + j.dump());
    v = *key;
}

}  // namespace rt

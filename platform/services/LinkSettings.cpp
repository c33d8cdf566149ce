/*
 * Looks up link addresses by name and escapes text byte by byte for use in a URL query.
 */
#include "platform/services/LinkSettings.h"

#include <cctype>
#include <cstdio>

namespace rt {

std::string LinkSettings::address(std::string_view name) const {
    const auto it = addresses.find(name);
    return it == addresses.end() ? std::string() : it->second;
}

std::string encodeQueryValue(std::string_view text, std::string_view blank) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes of 0x80 and up could reach std::isalnum as negative values,
        // which it does not allow. A UTF-8 é comes out as %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += blank;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

}  // namespace rt

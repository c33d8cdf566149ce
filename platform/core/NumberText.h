#pragma once
// Numbers as the game's labels and log lines write them: the shortest text that reads back as
// the same value of its own type (10.0 is "10", 2.5 is "2.5", 0.1f is "0.1").
#include <charconv>
#include <string>

namespace rt {

template <class Number>
std::string shortestText(Number value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace rt

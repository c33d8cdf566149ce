#pragma once

namespace rt {

// Strips along the top and bottom edges of the screen, as fractions of its height.
struct ScreenEdges {
    float top = 0;
    float bottom = 0;
    bool operator==(const ScreenEdges&) const = default;
};

}  // namespace rt

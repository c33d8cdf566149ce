#pragma once
// A nine-slice sprite laid over a rectangle: the four corners keep their size, the edges
// stretch along their length only and the centre both ways, so a rounded button stays rounded
// however wide it is drawn. Where the rectangle is smaller than two borders, both borders of
// that axis shrink alike to fit it.
#include <array>

#include "platform/ui/ScreenRect.h"

namespace rt {

// Widths at the four sides of a rectangle.
struct Edges {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A piece of the rectangle and the part of the texture drawn on it (`uv.min` at its lower left).
struct SlicePiece {
    Rect where;
    Rect uv;
};

// Row by row from the bottom, left to right. `border` is on the screen, `uvBorder` the same
// borders in the texture. Pieces of a zero-wide border come out empty.
std::array<SlicePiece, 9> nineSlice(const Rect& where, const Rect& uv, Edges border, const Edges& uvBorder);

}  // namespace rt

/*
 * Cuts a rectangle and its texture area into three columns and three rows each, and pairs the
 * pieces up. The screen cuts go through cuts, which shrinks borders that do not fit.
 */
#include "platform/ui/NineSlice.h"

namespace rt {
namespace {

// The three cuts of one axis: start, after the first border, before the second, end.
std::array<float, 4> cuts(float from, float to, float first, float second) {
    const float length = to - from;
    const float sum = first + second;
    // Borders of 30 and 10 on a length of 20 give a fit of 0.5 and cuts at 0, 15, 15 and 20, so
    // the middle is empty and the pieces do not cross.
    const float fit = sum > length && sum > 0 ? length / sum : 1.0f;
    return {from, from + first * fit, to - second * fit, to};
}

}  // namespace

std::array<SlicePiece, 9> nineSlice(const Rect& where, const Rect& uv, Edges border, const Edges& uvBorder) {
    const auto xs = cuts(where.min.x, where.max.x, border.left, border.right);
    const auto ys = cuts(where.min.y, where.max.y, border.bottom, border.top);
    // Not shrunk with the screen borders: a squeezed corner still shows its full corner of the
    // texture.
    const std::array<float, 4> us{uv.min.x, uv.min.x + uvBorder.left, uv.max.x - uvBorder.right, uv.max.x};
    const std::array<float, 4> vs{uv.min.y, uv.min.y + uvBorder.bottom, uv.max.y - uvBorder.top, uv.max.y};
    std::array<SlicePiece, 9> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            pieces[row * 3 + column] = {{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                                        {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}};
        }
    }
    return pieces;
}

}  // namespace rt

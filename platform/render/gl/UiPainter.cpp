/*
 * Turns UI shapes into textured triangles appended to the batch; no draw call is made here. A
 * paint call picks a texture and the part of it to show, pairs that with the screen rectangle as a
 * TexturedRect, and adds quads or, for a radial fill, triangles. Order of calls is order of
 * drawing, and calls that keep using the atlas texture extend the same draw. Without a usable
 * font, text paints nothing and measures 0.
 */
#include "platform/render/gl/UiPainter.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/render/gl/UiTextLayout.h"
#include "platform/ui/NineSlice.h"

namespace rt::gl {
namespace {

constexpr float kTurn = 6.28318530718f;

// The rectangle's edge straight out from its centre at `angle` (radians clockwise from up).
Vec2 edgeAt(const Rect& rect, float angle) {
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    const Vec2 half = rect.size() * 0.5f;
    // The distance along the ray to the left or right side; a vertical ray never meets one, so
    // infinity leaves the choice to the other limit. For a 100 by 50 rectangle at angle 0 the
    // limits are infinity and 25, which gives the middle of the top edge.
    const float toSide = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float toTop = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    return rect.centre() + direction * std::min(toSide, toTop);
}

// A sprite's part of its own texture, which is uploaded bottom row first: the whole texture, or
// a sheet's frame.
Rect ownUv(const std::optional<SpriteFrame>& frame) {
    if (!frame) return {{0, 0}, {1, 1}};
    const Vec2 sheet(frame->sheetWidth, frame->sheetHeight);
    // Frames count y from the top of the sheet, texture coordinates from the bottom, hence the
    // subtraction. A frame at y 0, 64 high on a sheet 256 high, runs from v 0.75 to 1.
    return {Vec2(frame->x, frame->sheetHeight - frame->y - frame->height) / sheet,
            Vec2(frame->x + frame->width, frame->sheetHeight - frame->y) / sheet};
}

// The part of `whole` over `part` of its rectangle.
TexturedRect cut(const TexturedRect& whole, const Rect& part) {
    return {part, {whole.uvAt(part.min), whole.uvAt(part.max)}};
}

}  // namespace

void UiPainter::fill(const Rect& rect, const Color& color) {
    // Both uv corners are the same point, so the whole quad samples one white spot and shows the
    // plain colour.
    const Vec2 white = atlas_.whiteUv();
    batch_.quad(atlas_.texture(), color, {rect, {white, white}});
}

void UiPainter::image(const Rect& rect, const Color& color, const Texture* sprite, FillMethod method, float amount,
                      Vec2 pixelScale) {
    if (amount <= 0) return;
    const Vec2 white = atlas_.whiteUv();
    GLuint texture = atlas_.texture();
    Rect uv{white, white};
    if (sprite) {
        // A sprite found in the atlas is drawn from there and can join its neighbours' draw;
        // another one brings its own texture and uv.
        const std::optional<Rect> inAtlas = atlas_.frameUv(*sprite);
        texture = inAtlas ? atlas_.texture() : textures_.get(sprite);
        uv = inAtlas ? *inAtlas : ownUv(sprite->frame());
    }
    const TexturedRect whole{rect, uv};
    Rect part = rect;
    switch (method) {
    // Fills grow from the left, or from the bottom for Vertical: x from 10 to 110 at amount 0.25
    // ends at 35.
    case FillMethod::Horizontal: part.max.x = rect.min.x + rect.size().x * amount; break;
    case FillMethod::Vertical: part.max.y = rect.min.y + rect.size().y * amount; break;
    // Returns before the slicing below, so a nine-slice sprite filled radially is drawn as a plain
    // stretched picture.
    case FillMethod::Radial360: radial(texture, color, whole, amount); return;
    }
    if (sprite && sprite->frame() && sprite->frame()->sliced()) {
        // The whole sprite over the part: a filling bar keeps its rounded ends.
        sliced(texture, color, {part, uv}, *sprite->frame(), pixelScale);
        return;
    }
    // The uv is cut along with the rectangle, so a partial fill uncovers the picture instead of
    // squeezing it.
    batch_.quad(texture, color, cut(whole, part));
}

void UiPainter::sliced(GLuint texture, const Color& color, const TexturedRect& whole, const SpriteFrame& frame,
                       Vec2 pixelScale) {
    const Vec2 uvPerPixel = whole.uv.size() / Vec2(frame.width, frame.height);
    // A mirrored object has a negative scale, which would turn the border widths negative.
    const Vec2 scale = glm::abs(pixelScale);
    const Edges border{frame.left * scale.x, frame.bottom * scale.y, frame.right * scale.x, frame.top * scale.y};
    const Edges uvBorder{frame.left * uvPerPixel.x, frame.bottom * uvPerPixel.y, frame.right * uvPerPixel.x,
                         frame.top * uvPerPixel.y};
    for (const SlicePiece& piece : nineSlice(whole.where, whole.uv, border, uvBorder)) {
        // Pieces without area, such as those of a zero border, add no vertices.
        if (piece.where.size().x > 0 && piece.where.size().y > 0) batch_.quad(texture, color, {piece.where, piece.uv});
    }
}

// A fan from the centre, cut at each corner the sector passes, so every piece of the edge
// between two cuts is straight.
void UiPainter::radial(GLuint texture, const Color& color, const TexturedRect& whole, float amount) {
    const Rect& r = whole.where;
    const float corner = std::atan2(r.size().x, r.size().y);  // to the upper-right corner
    const float end = amount * kTurn;
    std::vector<float> cuts{0};
    // The corners in clockwise order, so the cuts stay ascending. A square at amount 0.5 gives
    // cuts at 0, 45, 135 and 180 degrees, thus three triangles; a corner exactly at the end is
    // left out, as the end itself is added next.
    for (float at : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner}) {
        if (at < end) cuts.push_back(at);
    }
    cuts.push_back(end);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        batch_.triangle(texture, color, whole, r.centre(), edgeAt(r, cuts[i]), edgeAt(r, cuts[i + 1]));
    }
}

void UiPainter::text(const std::string& text, int pixelSize, const Rect& rect, TextAnchor alignment, const Color& color,
                     const Font* font) {
    if (!font) font = font_;
    if (!font || pixelSize <= 0) return;
    for (const PlacedGlyph& placed : layoutText(*font, text, pixelSize, rect, alignment)) {
        const AtlasGlyph* glyph = atlas_.glyph(placed.codepoint, pixelSize, font);
        // Glyphs without a picture, such as a space, need no quad: the layout has already moved
        // the following pens.
        if (!glyph || glyph->width == 0) continue;
        const Vec2 topLeft = placed.pen + Vec2(glyph->left, glyph->top);
        const Rect where{{topLeft.x, topLeft.y - glyph->height}, {topLeft.x + glyph->width, topLeft.y}};
        // The atlas glyph is given by its top-left and bottom-right, a Rect by its lower-left and
        // upper-right, so the v values trade places.
        const Rect uv{{glyph->uvTopLeft.x, glyph->uvBottomRight.y}, {glyph->uvBottomRight.x, glyph->uvTopLeft.y}};
        batch_.quad(atlas_.texture(), color, {where, uv});
    }
}

float UiPainter::textWidth(const std::string& line, int pixelSize) const {
    // Measures in the painter's own font, not in one that a label names.
    return font_ ? lineWidth(*font_, decodeUtf8(line), pixelSize) : 0.0f;
}

float UiPainter::lineHeight(int pixelSize) const { return font_ ? font_->lineMetrics(pixelSize).lineHeight() : 0.0f; }

}  // namespace rt::gl

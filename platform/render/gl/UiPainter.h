#pragma once
// Paints the UI's shapes into a UiBatch: solid rectangles, images with their fill, and text.
// Solid shapes and text come from the glyph atlas (its white patch and its glyphs), sprites
// from the texture cache.
#include <string>

#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/ui/UiEnums.h"

namespace rt {
class Texture;
}

namespace rt::gl {

class UiPainter {
public:
    // `font` may be null: text is then left out.
    UiPainter(UiBatch& batch, FontAtlas& atlas, const Font* font, TextureCache& textures)
        : batch_(batch), atlas_(atlas), font_(font), textures_(textures) {}

    void fill(const Rect& rect, const Color& color);
    // The sprite (white when null) over the rectangle, cut to `amount` in [0, 1] by `method`.
    void image(const Rect& rect, const Color& color, const Texture* sprite, FillMethod method, float amount);
    void text(const std::string& text, int pixelSize, const Rect& rect, TextAnchor alignment, const Color& color);

    float textWidth(const std::string& line, int pixelSize) const;
    float lineHeight(int pixelSize) const;

private:
    void radial(GLuint texture, const Color& color, const TexturedRect& whole, float amount);

    UiBatch& batch_;
    FontAtlas& atlas_;
    const Font* font_;
    TextureCache& textures_;
};

}  // namespace rt::gl

#pragma once
// Paints the UI's shapes into a UiBatch: solid rectangles, images with their fill (nine-slice
// sprites sliced, NineSlice.h), and text. Solid shapes, text and the sprites of the atlas's
// sheet come from the atlas (its white patch, its glyphs, its sheet), other sprites from the
// texture cache.
#include <string>

#include "platform/render/Texture.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/ui/UiEnums.h"

namespace rt::gl {

class UiPainter {
public:
    // `font`, the labels' font unless they name another, may be null: such text is left out.
    UiPainter(UiBatch& batch, FontAtlas& atlas, const Font* font, TextureCache& textures)
        : batch_(batch), atlas_(atlas), font_(font), textures_(textures) {}

    void fill(const Rect& rect, const Color& color);
    // The sprite (white when null) over the rectangle, cut to `amount` in [0, 1] by `method`; a
    // nine-slice sprite's borders are `pixelScale` screen pixels per sprite pixel.
    void image(const Rect& rect, const Color& color, const Texture* sprite, FillMethod method, float amount,
               Vec2 pixelScale = {1, 1});
    void text(const std::string& text, int pixelSize, const Rect& rect, TextAnchor alignment, const Color& color,
              const Font* font = nullptr);

    float textWidth(const std::string& line, int pixelSize) const;
    float lineHeight(int pixelSize) const;

private:
    void radial(GLuint texture, const Color& color, const TexturedRect& whole, float amount);
    void sliced(GLuint texture, const Color& color, const TexturedRect& whole, const SpriteFrame& frame,
                Vec2 pixelScale);

    UiBatch& batch_;
    FontAtlas& atlas_;
    const Font* font_;
    TextureCache& textures_;
};

}  // namespace rt::gl

#pragma once
// The glyphs the UI has drawn, each rasterised once per size into one texture, next to a patch
// of solid white: panels and plain images are drawn from that patch, so they share the texture,
// and the draw call, with the text around them. When the texture fills up, the glyphs that do
// not fit are left out for that frame and the atlas starts over at the next one.
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/math/Math.h"
#include "platform/render/gl/Font.h"

namespace rt::gl {

struct AtlasGlyph {
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{0, 0};
    int width = 0;  // pixels; 0 for a glyph with nothing to draw (a space)
    int height = 0;
    int left = 0;  // from the pen, as GlyphBitmap
    int top = 0;
};

class FontAtlas {
public:
    // Without a font the atlas holds only the white patch.
    explicit FontAtlas(const Font* font);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    GLuint texture() const { return texture_; }
    static size_t bytes();
    Vec2 whiteUv() const;
    // Null when there is no font or no room left this frame.
    const AtlasGlyph* glyph(char32_t codepoint, int pixelSize);
    // Starts over if the last frame ran out of room.
    void beginFrame();

private:
    bool place(int width, int height, int& x, int& y);
    void reset();

    const Font* font_;
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace rt::gl

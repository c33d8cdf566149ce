#pragma once
// The glyphs the UI has drawn, each rasterised once per size into one texture, next to a patch
// of solid white and below one sprite sheet's picture: panels, plain images and the sheet's
// sprites (the UI's skin and icons) are drawn from the same texture, so they share the draw call
// with the text around them. When the glyphs fill their part, those that do not fit are left out
// for that frame and the glyphs start over at the next one.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/Math.h"
#include "platform/render/gl/Font.h"
#include "platform/ui/ScreenRect.h"

namespace rt {
class Texture;
}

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
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    GLuint texture() const { return texture_; }
    static size_t bytes();
    Vec2 whiteUv() const;
    // Null when there is no font or no room left this frame.
    const AtlasGlyph* glyph(char32_t codepoint, int pixelSize, const Font* font);
    // Where a sheet's frame lies in the atlas (`uv.min` at its lower-left corner), the sheet's
    // picture loaded into the atlas on first use; nullopt when the sprite is no sheet's frame,
    // another sheet is here already, or the picture is too large or unreadable.
    std::optional<Rect> frameUv(const Texture& sprite);
    // Starts over if the last frame ran out of room.
    void beginFrame();

private:
    bool place(int width, int height, int& x, int& y);
    void reset();

    bool loadSheet(const std::string& file);
    size_t fontNumber(const Font* font);

    GLuint texture_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<const Font*> fonts_;  // a glyph's key holds its font's place here
    std::string sheet_;               // the sheet's picture here; empty while there is none
    bool sheetRefused_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace rt::gl

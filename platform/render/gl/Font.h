#pragma once
// A TrueType font, read with stb_truetype: line metrics, advances and kerning, and glyph
// coverage rasterised at any size. Sizes are pixels to the em (a label's fontSize). No GL here:
// FontAtlas puts the glyphs in a texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace rt::gl {

struct LineMetrics {
    float ascent;   // pixels above the baseline
    float descent;  // pixels below it, negative
    float lineGap;
    float lineHeight() const { return ascent - descent + lineGap; }
};

// A glyph's coverage, rows from the top, placed from the pen at the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    std::vector<uint8_t> coverage;
};

class Font {
public:
    // Null, with the reason in `error`, when the file cannot be read as a font.
    static std::unique_ptr<Font> load(const std::string& file, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    LineMetrics lineMetrics(int pixelSize) const;
    // The pen's advance past `glyph`, kerned against the glyph that follows (0: none).
    float advance(char32_t glyph, char32_t next, int pixelSize) const;
    GlyphBitmap rasterize(char32_t glyph, int pixelSize) const;

private:
    Font(std::vector<unsigned char> data, std::unique_ptr<stbtt_fontinfo> info);
    float scale(int pixelSize) const;

    std::vector<unsigned char> data_;  // stb_truetype reads from it for the font's whole life
    std::unique_ptr<stbtt_fontinfo> info_;
};

// The font the game ships (assets/fonts): from the world's assets folder, else from the game's
// own, which the test assets lean on; empty when neither has it.
std::string bundledFontFile(const std::string& assetsRoot);

}  // namespace rt::gl

/*
 * Reads a TrueType file into memory and answers for metrics, advances and glyph bitmaps through
 * stb_truetype. load is the way to get a Font, and it returns one only after the library has
 * accepted the data. The queries share scale, which turns the font's own units into pixels for the
 * size asked.
 */
#include "platform/render/gl/Font.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/assets/Assets.h"

namespace rt::gl {
namespace {

constexpr const char* kBundledFont = "fonts/DejaVuSans.ttf";

}  // namespace

std::unique_ptr<Font> Font::load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // A file that did not open yields no bytes, which the empty check below reports.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    if (data.empty()) {
        if (error) *error = "cannot read the font \"" + file + "\"";
        return nullptr;
    }
    // Index 0 picks the first font when the file is a collection.
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), data.data(), offset)) {
        if (error) *error = "\"" + file + "\" is not a TrueType font";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Font>(new Font(std::move(data), std::move(info)));
}

// The font info points into the data; moving a vector keeps its buffer where it is.
Font::Font(std::vector<unsigned char> data, std::unique_ptr<stbtt_fontinfo> info)
    : data_(std::move(data)), info_(std::move(info)) {}

// Defined here because the header only declares stbtt_fontinfo, and its unique_ptr needs the full
// type to delete it.
Font::~Font() = default;

float Font::scale(int pixelSize) const {
    // Scales by the em, not by ascent to descent, so a line may be taller than pixelSize.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
}

LineMetrics Font::lineMetrics(int pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    const float s = scale(pixelSize);
    return {ascent * s, descent * s, lineGap * s};
}

float Font::advance(char32_t glyph, char32_t next, int pixelSize) const {
    // A character the font lacks gives index 0, its missing-glyph shape, and not an error.
    const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(glyph));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
    // Kerning is in font units like the advance, so it is added before scaling; a negative value
    // draws the pair together.
    if (next)
        advance +=
            stbtt_GetGlyphKernAdvance(info_.get(), index, stbtt_FindGlyphIndex(info_.get(), static_cast<int>(next)));
    return advance * scale(pixelSize);
}

GlyphBitmap Font::rasterize(char32_t glyph, int pixelSize) const {
    const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(glyph));
    const float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), index, s, s, &x0, &y0, &x1, &y1);
    // The box has y growing downwards from the baseline, so its top is negated: a y0 of -12
    // becomes a `top` of 12.
    GlyphBitmap bitmap{x1 - x0, y1 - y0, x0, -y0, {}};
    // Nothing to draw returns an all-zero bitmap; the pen still moves by advance.
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};  // a space
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    stbtt_MakeGlyphBitmap(info_.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, s, s, index);
    return bitmap;
}

std::string bundledFontFile(const std::string& assetsRoot) {
    // The order decides: a font in the given root wins over the default one.
    for (const std::string& root : {assetsRoot, defaultAssetsDir()}) {
        const std::filesystem::path file = std::filesystem::path(root) / kBundledFont;
        if (std::filesystem::is_regular_file(file)) return file.string();
    }
    return {};
}

}  // namespace rt::gl

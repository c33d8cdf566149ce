/*
 * Packs glyph coverage, a white patch and one sprite sheet into a single RGBA texture and hands
 * out UVs into it. A glyph request looks in the map first; on a miss the glyph is rasterised,
 * given a place on the current shelf, uploaded and remembered. The sheet has its own rows below
 * the glyphs, so starting the glyphs over leaves it alone. When a glyph finds no place, new ones
 * are refused until beginFrame() empties the map, so that call belongs before a frame's first
 * lookup.
 */
#include "platform/render/gl/FontAtlas.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace rt::gl {
namespace {

constexpr int kWidth = 1024;
constexpr int kGlyphRows = 1024;  // the glyphs' part, from the top
constexpr int kSheetRows = 512;   // the sprite sheet's, below it
constexpr int kHeight = kGlyphRows + kSheetRows;
// At the centre, (2, 2) in pixels, linear filtering blends texels 1 and 2 on each axis, all inside
// the patch.
constexpr int kWhitePatch = 4;  // pixels; sampled at its centre, so filtering never reaches a glyph
constexpr int kPadding = 1;     // between glyphs, so that filtering does not bleed one into the next

// Bits 0-31 hold the codepoint, 32-47 the pixel size, 48 and up the font's number, so the same
// letter at two sizes or in two fonts gets two entries.
uint64_t key(char32_t codepoint, int pixelSize, size_t font) {
    return static_cast<uint64_t>(font) << 48 | static_cast<uint64_t>(pixelSize & 0xFFFF) << 32 |
           static_cast<uint64_t>(codepoint);
}

// White, with the coverage as alpha: the UI shader tints it with the label's colour.
void upload(int x, int y, int width, int height, const uint8_t* coverage) {
    // Every byte starts at 255, so only alpha needs writing; with null coverage that stays 255
    // too, which makes the white patch. The caller must have bound the atlas texture.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) rgba[i * 4 + 3] = coverage ? coverage[i] : 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace

FontAtlas::FontAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<uint8_t> clear(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Drawn once: reset() starts the shelves beyond the patch, so it survives every restart.
    upload(0, 0, kWhitePatch, kWhitePatch, nullptr);
    reset();
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

size_t FontAtlas::bytes() { return static_cast<size_t>(kWidth) * kHeight * 4; }

Vec2 FontAtlas::whiteUv() const { return Vec2(kWhitePatch * 0.5f / kWidth, kWhitePatch * 0.5f / kHeight); }

// Clearing the map ends the life of every AtlasGlyph pointer handed out. The fonts' numbers and
// the sheet are kept.
void FontAtlas::reset() {
    glyphs_.clear();
    shelfX_ = kWhitePatch + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhitePatch;
    full_ = false;
}

void FontAtlas::beginFrame() {
    if (full_) reset();
}

// Fills shelves left to right, each as tall as its tallest glyph. After a reset a 10 x 12 glyph
// lands at (5, 0), the next starts at x = 16, and the shelf after this one at y = 13 if nothing
// taller joins.
bool FontAtlas::place(int width, int height, int& x, int& y) {
    if (shelfX_ + width > kWidth) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Checked after the move to a new shelf, so the height is tested against the row the glyph
    // would really use.
    if (width > kWidth || shelfY_ + height > kGlyphRows) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Fonts are told apart by address and numbered in order of first use; numbers never change, since
// keys already in the map contain them.
size_t FontAtlas::fontNumber(const Font* font) {
    const auto it = std::find(fonts_.begin(), fonts_.end(), font);
    if (it != fonts_.end()) return static_cast<size_t>(it - fonts_.begin());
    fonts_.push_back(font);
    return fonts_.size() - 1;
}

const AtlasGlyph* FontAtlas::glyph(char32_t codepoint, int pixelSize, const Font* font) {
    if (!font) return nullptr;
    const uint64_t at = key(codepoint, pixelSize, fontNumber(font));
    if (auto it = glyphs_.find(at); it != glyphs_.end()) return &it->second;
    // Glyphs already in the map are still served while the atlas is full; only new ones are turned
    // away.
    if (full_) return nullptr;
    const GlyphBitmap bitmap = font->rasterize(codepoint, pixelSize);
    AtlasGlyph glyph{{0, 0}, {0, 0}, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    // A glyph without pixels takes no place on a shelf but is still remembered, so it is not
    // rasterised again.
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!place(bitmap.width, bitmap.height, x, y)) {
            full_ = true;
            return nullptr;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        upload(x, y, bitmap.width, bitmap.height, bitmap.coverage.data());
        glyph.uvTopLeft = Vec2(static_cast<float>(x) / kWidth, static_cast<float>(y) / kHeight);
        glyph.uvBottomRight =
            Vec2(static_cast<float>(x + bitmap.width) / kWidth, static_cast<float>(y + bitmap.height) / kHeight);
    }
    // An unordered_map keeps its elements where they are when it grows, so the pointer holds until
    // the next reset().
    return &glyphs_.emplace(at, glyph).first->second;
}

bool FontAtlas::loadSheet(const std::string& file) {
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, matching
    // the GL_RGBA upload.
    uint8_t* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels || width > kWidth || height > kSheetRows) {
        Log::error("the sprite sheet \"" + file + "\" " +
                   (pixels ? "is larger than the UI atlas's " + std::to_string(kWidth) + " x " +
                                 std::to_string(kSheetRows) + " pixels"
                           : std::string("cannot be read: ") + stbi_failure_reason()) +
                   "; drawing its sprites from a texture of their own");
        stbi_image_free(pixels);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, kGlyphRows, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    return true;
}

std::optional<Rect> FontAtlas::frameUv(const Texture& sprite) {
    if (!sprite.frame()) return std::nullopt;
    // The first sheet asked for settles it: once loaded it stays, and after a failure no sheet is
    // tried again, which also keeps the error from being logged every frame.
    if (sheet_.empty() && !sheetRefused_) {
        if (loadSheet(sprite.file())) {
            sheet_ = sprite.file();
        } else {
            sheetRefused_ = true;
        }
    }
    if (sheet_ != sprite.file()) return std::nullopt;
    const SpriteFrame& f = *sprite.frame();
    // The picture's rows run down from the top of the sheet's part, as the glyphs' do.
    const float left = static_cast<float>(f.x) / kWidth, right = static_cast<float>(f.x + f.width) / kWidth;
    const float top = static_cast<float>(kGlyphRows + f.y) / kHeight;
    const float bottom = static_cast<float>(kGlyphRows + f.y + f.height) / kHeight;
    // v grows downwards here, so min.y is the larger number: a frame at y = 0, 32 high, gives top
    // 1024/1536 and bottom 1056/1536.
    return Rect{{left, bottom}, {right, top}};
}

}  // namespace rt::gl

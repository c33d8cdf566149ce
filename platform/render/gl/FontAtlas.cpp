#include "platform/render/gl/FontAtlas.h"

#include <vector>

namespace rt::gl {
namespace {

constexpr int kSize = 1024;
constexpr int kWhitePatch = 4;  // pixels; sampled at its centre, so filtering never reaches a glyph
constexpr int kPadding = 1;     // between glyphs, so that filtering does not bleed one into the next

uint64_t key(char32_t codepoint, int pixelSize) {
    return static_cast<uint64_t>(pixelSize) << 32 | static_cast<uint64_t>(codepoint);
}

// White, with the coverage as alpha: the UI shader tints it with the label's colour.
void upload(int x, int y, int width, int height, const uint8_t* coverage) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) rgba[i * 4 + 3] = coverage ? coverage[i] : 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace

FontAtlas::FontAtlas(const Font* font) : font_(font) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload(0, 0, kWhitePatch, kWhitePatch, nullptr);
    reset();
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

size_t FontAtlas::bytes() { return static_cast<size_t>(kSize) * kSize * 4; }

Vec2 FontAtlas::whiteUv() const { return Vec2(kWhitePatch * 0.5f / kSize); }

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

bool FontAtlas::place(int width, int height, int& x, int& y) {
    if (shelfX_ + width > kSize) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (width > kSize || shelfY_ + height > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph* FontAtlas::glyph(char32_t codepoint, int pixelSize) {
    if (!font_) return nullptr;
    if (auto it = glyphs_.find(key(codepoint, pixelSize)); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    const GlyphBitmap bitmap = font_->rasterize(codepoint, pixelSize);
    AtlasGlyph glyph{{0, 0}, {0, 0}, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!place(bitmap.width, bitmap.height, x, y)) {
            full_ = true;
            return nullptr;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        upload(x, y, bitmap.width, bitmap.height, bitmap.coverage.data());
        glyph.uvTopLeft = Vec2(x, y) / static_cast<float>(kSize);
        glyph.uvBottomRight = Vec2(x + bitmap.width, y + bitmap.height) / static_cast<float>(kSize);
    }
    return &glyphs_.emplace(key(codepoint, pixelSize), glyph).first->second;
}

}  // namespace rt::gl

/*
 * Loads image files into GL textures on first use and hands out the same texture afterwards, keyed
 * by file name. A null texture or an unreadable file yields a shared white texel, so callers get a
 * usable texture in both cases.
 */
#include "platform/render/gl/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace rt::gl {
namespace {

// RGBA rows from the top, uploaded bottom row first: texture coordinates start at the bottom.
GLuint upload(const uint8_t* rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(row * height);
    for (int y = 0; y < height; ++y) std::copy_n(rgba + row * (height - 1 - y), row, flipped.data() + row * y);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter needs the full mipmap chain generated above; without it the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(white, 1, 1);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    for (const auto& [file, id] : byFile_) {
        // Failed files are stored under the white texture's name, which is already deleted above.
        if (id != white_) glDeleteTextures(1, &id);
    }
}

GLuint TextureCache::get(const Texture* texture) {
    if (!texture) return white_;
    auto it = byFile_.find(texture->file());
    // A failed load is stored as well, so the file is tried and the error logged once, not on each
    // request.
    if (it == byFile_.end()) it = byFile_.emplace(texture->file(), load(texture->file())).first;
    return it->second;
}

GLuint TextureCache::load(const std::string& file) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, as upload expects.
    uint8_t* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::error("cannot read the texture \"" + file + "\": " + stbi_failure_reason() + "; drawing it white");
        return white_;
    }
    const GLuint id = upload(pixels, width, height);
    stbi_image_free(pixels);
    // The extra third covers the mipmaps: 256 x 256 takes 262144 bytes, 349525 with them.
    bytes_ += static_cast<size_t>(width) * height * 4 * 4 / 3;
    return id;
}

}  // namespace rt::gl

#pragma once
// GPU textures by image file, loaded on first use. A file that cannot be read is drawn white
// (logged once), so a missing picture never hides the object.
#include <map>
#include <string>

#include <epoxy/gl.h>

namespace rt {
class Texture;
}

namespace rt::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's GPU name; the white texture for null.
    GLuint get(const Texture* texture);
    // GPU memory of the textures loaded so far, mip levels included.
    size_t bytes() const { return bytes_; }

private:
    GLuint load(const std::string& file);

    GLuint white_ = 0;
    size_t bytes_ = 4;
    std::map<std::string, GLuint> byFile_;
};

}  // namespace rt::gl

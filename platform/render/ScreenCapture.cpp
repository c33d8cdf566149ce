#include "platform/render/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/core/World.h"

namespace rt {
namespace {

const FrameSource* g_screen = nullptr;

// Black, of the world's screen size.
FrameImage blankFrame() {
    const World* world = World::current();
    const Vec2 size = world ? world->screenSize() : Vec2(1280, 720);
    FrameImage image{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    return image;
}

void appendBytes(void* context, void* data, int size) {
    auto& png = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    png.insert(png.end(), bytes, bytes + size);
}

}  // namespace

void setScreenFrameSource(const FrameSource* source) { g_screen = source; }

FrameImage readScreen() { return g_screen ? g_screen->readFrame() : blankFrame(); }

std::vector<uint8_t> encodePng(const FrameImage& image) {
    std::vector<uint8_t> png;
    if (image.width <= 0 || image.height <= 0) return png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, image.rgb.data(), image.width * 3))
        png.clear();
    return png;
}

bool captureScreenshot(const std::string& pngPath) {
    const std::vector<uint8_t> png = encodePng(readScreen());
    if (png.empty()) return false;
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace rt

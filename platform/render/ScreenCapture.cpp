/*
 * Saves the registered source's frame as a PNG, or a black frame when there is no source.
 */
#include "platform/render/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/World.h"

namespace rt {
namespace {

// Borrowed, not owned: a source must be unregistered with null before it is destroyed, or the next
// capture would call a dead object.
const FrameSource* g_screen = nullptr;

// Black, of the world's screen size.
FrameImage blankFrame() {
    const World* world = World::current();
    const Vec2 size = world ? world->screenSize() : Vec2(1280, 720);
    FrameImage image{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    return image;
}

bool writePng(const FrameImage& image, const std::string& pngPath) {
    if (image.width <= 0 || image.height <= 0) return false;
    // Rows are packed without padding, so the stride is three bytes a pixel: 3840 for a width of
    // 1280.
    return stbi_write_png(pngPath.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3) != 0;
}

}  // namespace

void setScreenFrameSource(const FrameSource* source) { g_screen = source; }

bool captureScreenshot(const std::string& pngPath) {
    return writePng(g_screen ? g_screen->readFrame() : blankFrame(), pngPath);
}

}  // namespace rt

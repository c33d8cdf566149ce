/*
 * Saves the current frame as a PNG, taking the pixels from the registered source or, without one,
 * from a black image. The picture is encoded wholly in memory and then written in one call, so a
 * failed encoding never reaches the disk. The source is held by a plain pointer and not owned: it
 * must be unregistered before it is destroyed.
 */
#include "platform/render/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/OwnerOnlyFiles.h"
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
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Owner-only, as everything the game writes: a screenshot may show the player's progress.
bool writePng(const FrameImage& image, const std::string& pngPath) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::string png;
    // The last argument is the bytes per row, with no padding: 1280 pixels take 3840.
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, image.rgb.data(), image.width * 3))
        return false;
    return writeOwnerOnlyFile(pngPath, png);
}

}  // namespace

void setScreenFrameSource(const FrameSource* source) { g_screen = source; }

bool captureScreenshot(const std::string& pngPath) {
    return writePng(g_screen ? g_screen->readFrame() : blankFrame(), pngPath);
}

}  // namespace rt

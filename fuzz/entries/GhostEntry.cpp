// Ghost files: anything but a whole, undamaged ghost is refused with one log line; an accepted
// one rides beside the player from the start of its level.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/replay/Ghosts.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "platform/core/World.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// A second of riding beside the ghost: every part placed, and past the end of a short track.
constexpr int kFrames = 60;
const char* const kLevel = "ghost_ride";

}  // namespace

void ghostFile(std::string_view bytes) {
    auto world = freshWorld(testAssetsDir());
    if (!world->loadSceneNow(kLevel)) throw std::logic_error("ghost: the test level was refused");
    const fs::path file = replay::ghostFile(*world, replay::attemptKey(*world));
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    {
        replay::Ghosts ghosts(*world);  // reads the level's ghost as the level starts
        for (int frame = 0; frame < kFrames; ++frame) world->frame(kFrame);
    }
    fs::remove(file);
}

}  // namespace fuzz

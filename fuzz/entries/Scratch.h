#pragma once
// What the entry points share: a scratch folder of this process's own for the files an input is
// written to, and fresh worlds on the test assets.
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class World;
}

namespace fuzz {

// The test assets the inputs are played against.
std::string testAssetsDir();

// A folder under /dev/shm (else $TMPDIR or /tmp) made for this process, removed when it ends.
// tmpfs keeps the saved-game fuzzer's fsyncs from touching a disk.
const std::string& scratchDir();
// Writes `bytes` to `relativePath` under the scratch folder (folders made as needed); the path.
std::string writeScratch(const std::string& relativePath, std::string_view bytes);
// Removes everything under `relativePath` in the scratch folder.
void clearScratch(const std::string& relativePath);

// A world as the game starts one: cross-scene state at its start values, an in-memory saved game.
std::unique_ptr<rt::World> freshWorld(const std::string& assetsDir);

}  // namespace fuzz

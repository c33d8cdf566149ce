/*
 * Gives the fuzz entries one scratch folder per process and a new world for each call. The folder
 * is made on the first use of scratchDir(), and the write and clear helpers take paths relative to
 * it.
 */
#include "fuzz/entries/Scratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

fs::path scratchParent() {
    // A memory-backed folder on Linux, which spares the disk the many small writes.
    if (fs::is_directory("/dev/shm")) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return tmp && *tmp ? tmp : "/tmp";
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (scratchParent() / "stuntgame-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, which then
        // holds the real name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error-code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string testAssetsDir() { return STUNTGAME_FUZZ_ASSETS_DIR; }

const std::string& scratchDir() {
    static const ScratchFolder folder;
    return folder.path();
}

std::string writeScratch(const std::string& relativePath, std::string_view bytes) {
    const fs::path path = fs::path(scratchDir()) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a full disk may show only at the flush.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

void clearScratch(const std::string& relativePath) { fs::remove_all(fs::path(scratchDir()) / relativePath); }

std::unique_ptr<rt::World> freshWorld(const std::string& assetsDir) {
    // Static fields outlive a world, so they are reset before the next one is built.
    rt::StaticFields::resetAll();
    rt::WorldOptions options;
    options.assetsDir = assetsDir;
    options.dataDir = scratchDir() + "/data";
    return std::make_unique<rt::World>(std::move(options));
}

}  // namespace fuzz

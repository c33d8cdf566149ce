// The saved game: whatever the file holds, the game starts, what it saves afterwards is kept,
// and a damaged file is set aside exactly as it was found.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const char* const kFolder = "savegame";
const char* const kProbeKey = "fuzz probe";
constexpr int32_t kProbeValue = 0x5eed;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files the store set aside (savegame.db.corrupt-<time>, without their side files).
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// SQLite ran out of memory reading the file: the store plays on defaults and leaves the file in
// place untouched, since a real shortage must not cost the player the saved game. Bytes can make
// SQLite ask for more than it may have, so that is allowed here, as long as the file is intact.
bool outOfMemoryLeftInPlace(const fs::path& file, std::string_view bytes) {
    for (const rt::LogLine& line : rt::Log::peek()) {
        if (line.text.find("cannot be opened") != std::string::npos &&
            line.text.find("out of memory") != std::string::npos)
            return contents(file) == bytes;
    }
    return false;
}

void check(bool ok, const std::string& what) {
    if (!ok) throw std::logic_error("saved game: " + what);
}

}  // namespace

void savedGame(std::string_view bytes) {
    rt::Log::clear();  // the log tells how the open went
    clearScratch(kFolder);
    const std::string path = writeScratch(std::string(kFolder) + "/savegame.db", bytes);
    {
        auto store = rt::openSqliteStore(path);
        store->setInt(kProbeKey, kProbeValue);
        store->flush();
    }
    const auto copies = setAside(fs::path(path).parent_path());
    check(copies.size() <= 1, "set aside more than once");
    if (!copies.empty()) check(contents(copies.front()) == bytes, "the damaged file was not kept as it was");
    const bool saved = rt::openSqliteStore(path)->getInt(kProbeKey, 0) == kProbeValue;
    check(saved || outOfMemoryLeftInPlace(path, bytes), "a write after opening was lost");
}

}  // namespace fuzz

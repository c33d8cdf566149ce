#pragma once
// The saved game: int, float and string values under string keys.
//
// Contract:
// - A key never written reads as the default the caller gives.
// - Reading a key with another type than it was last written with returns the caller's default;
//   the stored value is left as it is (a later read with the right type still sees it).
// - Writes are visible to reads at once. A persistent store commits pending writes in one
//   transaction at `endFrame()` (the runtime calls it once per frame) and at once on `flush()`.
#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Commits pending writes now.
    virtual void flush() = 0;
    // Commits the writes of the frame that just ended, if there were any.
    virtual void endFrame() = 0;
};

// A store that lives in memory only (unit tests, and the fallback when no file can be opened).
std::unique_ptr<PreferenceStore> makeMemoryStore();

// Opens (or creates, owner-only 0600) the SQLite database at `path`. A corrupt or unreadable file
// is moved aside (renamed with a ".corrupt-<unix time>" suffix), one error line is logged and
// the game starts on defaults. Never fails: when no database can be had, falls back to memory.
std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path);

// The folder of the saved game: $XDG_DATA_HOME/stuntgame, else ~/.local/share/stuntgame.
std::string defaultDataDir();

}  // namespace rt

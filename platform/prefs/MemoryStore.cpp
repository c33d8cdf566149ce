/*
 * Keeps preferences in a map for as long as the object lives, each key holding one value together
 * with its type. The setters replace the entry, and the typed getters share one lookup that falls
 * back to the caller's default.
 */
#include "platform/prefs/PreferenceStore.h"

#include <map>
#include <variant>

namespace rt {
namespace {

class MemoryStore final : public PreferenceStore {
public:
    int32_t getInt(const std::string& key, int32_t fallback) const override { return read(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return read(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return read(key, fallback);
    }
    // True for a value of any type, so a key can exist while a getter of another type still gives
    // its fallback.
    bool hasKey(const std::string& key) const override { return values_.contains(key); }

    // Assignment replaces the type as well: after setInt of 3 and then setFloat of 1.5 on one key,
    // getInt gives its fallback and getFloat 1.5.
    void setInt(const std::string& key, int32_t value) override { values_[key] = value; }
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }

    // Nothing to commit: the values live only here.
    void flush() override {}
    void endFrame() override {}

private:
    using Value = std::variant<int32_t, float, std::string>;

    // A value stored under another type reads as the fallback and stays stored.
    template <typename T>
    T read(const std::string& key, const T& fallback) const {
        // Looked up with find because indexing would insert the key, and hasKey would then report
        // it.
        const auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<PreferenceStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace rt

#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace rt {
namespace {

using Json = nlohmann::json;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object of the file, read key by key; `path` names it in messages ("/ads/offline").
class Section {
public:
    Section(const Json& json, std::string path, std::initializer_list<const char*> keys)
        : json_(json), path_(std::move(path)) {
        if (!json_.is_object()) throw Refused((path_.empty() ? "/" : path_) + ": must be an object");
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            const std::string& key = it.key();
            if (std::none_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; })) {
                throw Refused(path_ + "/" + key + ": unknown key");
            }
        }
    }

    bool has(const char* key) const { return json_.contains(key); }
    Section section(const char* key, std::initializer_list<const char*> keys) const {
        return Section(json_.at(key), path_ + "/" + key, keys);
    }
    void read(const char* key, std::string& out) const { take(key, out, &Json::is_string, "text"); }
    void read(const char* key, bool& out) const { take(key, out, &Json::is_boolean, "true or false"); }
    void read(const char* key, double& out) const { take(key, out, &Json::is_number, "a number"); }
    void readSeconds(const char* key, float& out) const {
        double seconds = out;
        read(key, seconds);
        if (seconds < 0) throw Refused(path_ + "/" + key + ": must be 0 or more seconds");
        out = static_cast<float>(seconds);
    }

private:
    template <class V>
    void take(const char* key, V& out, bool (Json::*is)() const noexcept, const char* what) const {
        if (!has(key)) return;
        const Json& value = json_.at(key);
        if (!(value.*is)()) throw Refused(path_ + "/" + key + ": must be " + what);
        out = value.get<V>();
    }

    const Json& json_;
    std::string path_;
};

AdAccountIds readIds(const Section& ads, const char* platform) {
    AdAccountIds ids;
    if (!ads.has(platform)) return ids;
    const Section s = ads.section(platform, {"appId", "bannerId", "interstitialId", "videoId"});
    s.read("appId", ids.appId);
    s.read("bannerId", ids.bannerId);
    s.read("interstitialId", ids.interstitialId);
    s.read("videoId", ids.videoId);
    return ids;
}

OfflineAdsSettings readOffline(const Section& ads) {
    OfflineAdsSettings offline;
    if (!ads.has("offline")) return offline;
    const Section s = ads.section("offline", {"fillSeconds", "failLoadsWith", "headlessCloseSeconds", "reward"});
    s.readSeconds("fillSeconds", offline.fillSeconds);
    s.read("failLoadsWith", offline.failLoadsWith);
    s.readSeconds("headlessCloseSeconds", offline.headlessCloseSeconds);
    if (s.has("reward")) {
        const Section reward = s.section("reward", {"amount", "type"});
        reward.read("amount", offline.reward.amount);
        reward.read("type", offline.reward.type);
    }
    return offline;
}

ServiceSettings parse(const Json& json) {
    ServiceSettings settings;
    const Section root(json, "", {"ads", "leaderboard"});
    if (root.has("ads")) {
        const Section ads = root.section("ads", {"android", "ios", "offline"});
        settings.android = readIds(ads, "android");
        settings.ios = readIds(ads, "ios");
        settings.offlineAds = readOffline(ads);
    }
    if (root.has("leaderboard")) {
        const Section board = root.section("leaderboard", {"id", "signedIn"});
        board.read("id", settings.leaderboard.id);
        board.read("signedIn", settings.leaderboard.signedIn);
    }
    return settings;
}

}  // namespace

ServiceSettings ServiceSettings::load(const std::string& assetsDir) {
    const std::string file = assetsDir + "/services.json";
    const char* const fallback = "; ads run without ids and the leaderboard is signed out";
    std::ifstream in(file);
    if (!in) {
        Log::error(file + ": missing" + fallback);
        return {};
    }
    try {
        return parse(Json::parse(in));
    } catch (const Json::exception& e) {
        Log::error(file + ": not JSON (" + e.what() + ")" + fallback);
    } catch (const Refused& e) {
        Log::error(file + ": " + e.what() + fallback);
    }
    return {};
}

}  // namespace rt

/*
 * Reads services.json into ServiceSettings and accepts it whole or not at all. load() parses the
 * text, parse() walks the sections, and the read functions fill structs that start with their
 * defaults, so an absent key keeps its default. A Section checks the keys and types, and a value
 * that breaks a rule throws Refused up to load(), which logs it and returns plain defaults. Link
 * addresses are put together here, so later code only looks them up.
 */
#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/LinkSettings.h"

namespace rt {
namespace {

using Json = nlohmann::json;

// Raised for valid JSON with unacceptable content; a type of its own lets load() word the log
// differently from a syntax error.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object of the file, read key by key; `path` names it in messages ("/ads/offline").
class Section {
public:
    // Unknown keys are refused so that a misspelt one is reported instead of silently leaving a
    // default. A stray key "fill" in the offline section reads "/ads/offline/fill: unknown key".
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
    // The key must exist, so check has() first: at() throws a JSON exception otherwise, which
    // load() would report as broken JSON.
    Section section(const char* key, std::initializer_list<const char*> keys) const {
        return Section(json_.at(key), path_ + "/" + key, keys);
    }
    void read(const char* key, std::string& out) const { take(key, out, &Json::is_string, "text"); }
    void read(const char* key, bool& out) const { take(key, out, &Json::is_boolean, "true or false"); }
    // Whole numbers and fractions both pass, so 3 and 3.5 are fine, but the text "3" is refused.
    void read(const char* key, double& out) const { take(key, out, &Json::is_number, "a number"); }
    void readSeconds(const char* key, float& out) const {
        // Starts from the present value, so an absent key writes the default back unchanged.
        double seconds = out;
        read(key, seconds);
        if (seconds < 0) throw Refused(path_ + "/" + key + ": must be 0 or more seconds");
        out = static_cast<float>(seconds);
    }

private:
    template <class V>
    void take(const char* key, V& out, bool (Json::*is)() const noexcept, const char* what) const {
        // Absent keys leave `out` alone, which is how defaults survive.
        if (!has(key)) return;
        const Json& value = json_.at(key);
        // `is` is the JSON type test that the read overload chose; checking it first means get()
        // never has to convert between types.
        if (!(value.*is)()) throw Refused(path_ + "/" + key + ": must be " + what);
        out = value.get<V>();
    }

    // Borrowed, not copied: the parsed document must outlive its sections. In load() it is a
    // temporary that lives until parse() returns.
    const Json& json_;
    std::string path_;
};

AdAccountIds readIds(const Section& ads, const char* platform) {
    AdAccountIds ids;
    // A platform left out of the file is no error; its ids stay at their defaults.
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
    const Section s = ads.section("offline", {"fillSeconds", "failLoadsWith", "closeSeconds", "reward"});
    s.readSeconds("fillSeconds", offline.fillSeconds);
    s.read("failLoadsWith", offline.failLoadsWith);
    s.readSeconds("closeSeconds", offline.closeSeconds);
    if (s.has("reward")) {
        const Section reward = s.section("reward", {"amount", "type"});
        reward.read("amount", offline.reward.amount);
        reward.read("type", offline.reward.type);
    }
    return offline;
}

// Link names whose value in the file is a game's package name (details pages).
constexpr const char* kDetailsPageLinks[] = {"rateMenuPanels", "rateMainMenu", "rateGarage",
                                             "otherGame1",     "otherGame2",   "otherGame3"};

// Accepts two or more segments joined by dots, each starting with a letter. "com.maker.game"
// passes; "game" has one segment, "com..game" has an empty one, "com.2d" starts one with a digit,
// and "com." ends where a segment should begin.
bool isPackageName(const std::string& name) {
    bool segmentStart = true;
    int segments = 1;
    for (const char c : name) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            ++segments;
        } else if (segmentStart ? std::isalpha(byte) : (std::isalnum(byte) || c == '_')) {
            segmentStart = false;
        } else {
            return false;
        }
    }
    return !segmentStart && segments >= 2;
}

bool isPagePath(const std::string& page) {
    // Refuses an empty page, and blanks, "?" and "#", so the value stays a path and cannot start a
    // query or fragment.
    return !page.empty() && std::all_of(page.begin(), page.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '/';
    });
}

// A site is a bare https origin: the paths and queries are ours to add.
std::string readSite(const Section& s, const std::string& path, const char* key) {
    std::string site;
    s.read(key, site);
    const bool bare =
        site.rfind("https://", 0) == 0 && site.size() > 8 && site.find_first_of(" ?#/\t\n", 8) == std::string::npos;
    // An empty site passes here; it is refused only when a link needs it.
    if (!site.empty() && !bare) throw Refused(path + "/" + key + ": must be an https:// address with no path");
    return site;
}

LinkSettings readLinks(const Section& root) {
    LinkSettings links;
    if (!root.has("links")) return links;
    const std::string path = "/links";
    const Section s = root.section(
        "links", {"storeSite", "socialSite", "developerPage", "storeSearch", "socialPage", "rateMenuPanels",
                  "rateMainMenu", "rateGarage", "otherGame1", "otherGame2", "otherGame3"});
    const std::string store = readSite(s, path, "storeSite");
    const std::string social = readSite(s, path, "socialSite");
    // Stores one link if the file has it. The key doubles as the link name that openLink() looks
    // up, and `build` checks or encodes the value and returns the part after the site.
    auto add = [&](const char* key, const std::string& site, auto build) {
        if (!s.has(key)) return;
        std::string value;
        s.read(key, value);
        if (site.empty()) throw Refused(path + "/" + key + ": needs the site it is on");
        links.addresses[key] = site + build(value);
    };
    for (const char* game : kDetailsPageLinks) {
        add(game, store, [&](const std::string& package) {
            if (!isPackageName(package))
                throw Refused(path + "/" + game + ": must be a package name like com.maker.game");
            return "/store/apps/details?id=" + package;
        });
    }
    // The two forms differ in their blanks: "Big Maker" becomes "Big+Maker" here and "Big%20Maker"
    // in the search below.
    add("developerPage", store,
        [](const std::string& name) { return "/store/apps/developer?id=" + encodeQueryValue(name, "+"); });
    add("storeSearch", store,
        [](const std::string& text) { return "/store/search?q=" + encodeQueryValue(text, "%20") + "&hl=en"; });
    add("socialPage", social, [&](const std::string& page) {
        if (!isPagePath(page)) throw Refused(path + "/socialPage: must be a page path of letters, digits, - . _ /");
        return "/" + page;
    });
    return links;
}

ServiceSettings parse(const Json& json) {
    ServiceSettings settings;
    const Section root(json, "", {"ads", "leaderboard", "links"});
    // Links are read first, so when several sections have mistakes, one in the links is the one
    // logged; reading stops at the first.
    settings.links = readLinks(root);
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
    const char* const fallback = "; ads run without ids, the leaderboard is signed out and links open nothing";
    std::ifstream in(file);
    // A missing file is logged but does not stop the game, which goes on with defaults.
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
    // Reached after either kind of error. Whatever was read before the mistake is dropped, and
    // since PlatformServices::settings() keeps this result, a broken file is read and logged once.
    return {};
}

}  // namespace rt

#pragma once
// The ads SDK of this build: no network and no account. A load request fills after a set delay,
// or fails with a set message. A shown interstitial or rewarded video is a placeholder screen
// built from the UI widgets (see AdPlaceholder.h) with a big "Close" button and a countdown, as a
// network's full-screen ad has; it closes by itself when the countdown runs out, so nobody is left
// in front of it (closing a rewarded video earns the set reward, then the ad reports closed).
// While one shows, the game is paused under it (World::frame). A loaded, shown banner is a
// placeholder strip at its edge of the screen, and the UI is laid out beside it.
// Its clock is real time: ads load and close while the game is paused.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/core/Ref.h"

namespace rt {

class World;
class SceneObject;
class Text;

struct OfflineAdsSettings {
    float fillSeconds = 1.0f;      // from a load request to its fill (or failure)
    std::string failLoadsWith;     // not empty: every load fails with this message
    float closeSeconds = 5.0f;     // a shown ad closes by itself this long after it opened
    Reward reward{10.0, "coins"};  // what a watched rewarded video earns
};

enum class AdFormat { Banner, Interstitial, Rewarded };

class OfflineAds final : public AdsSdk {
public:
    OfflineAds(World& world, OfflineAdsSettings settings);

    void initialize(const std::string& appId) override { appId_ = appId; }
    void initialize(std::function<void()> onInitialized) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;
    void deliverEvents() override;
    bool coversScreen() const override { return shown_.has_value(); }
    ScreenEdges bannerEdges() const override;

    // Closes the interstitial or rewarded video on the screen, as its Close button does; false
    // when none is shown.
    bool closeShownAd();
    bool showsAd() const { return shown_.has_value(); }
    // What the game asked of the SDK: load requests by format, and shows of interstitials and
    // rewarded videos (a banner's show is not counted).
    int loadRequests(AdFormat format) const { return loads_[index(format)]; }
    int shows(AdFormat format) const { return shows_[index(format)]; }

    // --- used by the ads this SDK makes ---
    World& world() const { return world_; }
    // Counts the request and, after the fill delay, calls `filled` or `failed` with the message;
    // nothing when `ad` has gone by then.
    void requestFill(AdFormat format, std::weak_ptr<void> ad, std::function<void()> filled,
                     std::function<void(const std::string&)> failed);
    // Puts a full-screen placeholder saying what it stands for on the screen; `closed` runs when
    // it goes. False, showing nothing, while another one is on the screen.
    bool present(AdFormat format, const std::string& standsFor, std::function<void()> closed);
    // A banner's strip came onto the screen (true) or went.
    void bannerStrip(AdPosition position, bool shown);

private:
    struct Event {
        double due;
        std::function<void()> deliver;
    };
    struct ShownAd {
        Ref<SceneObject> placeholder;
        Ref<Text> countdown;
        double closesAt;
        std::function<void()> closed;
        uint64_t id;
    };

    static size_t index(AdFormat format) { return static_cast<size_t>(format); }
    void post(double delaySeconds, std::function<void()> deliver);
    // Closes the ad of that show if it is still on the screen (its button, or its time is up).
    void close(uint64_t showId);
    double now() const;

    World& world_;
    OfflineAdsSettings settings_;
    std::string appId_;
    std::array<int, 2> bannerStrips_{};  // on the screen, by position
    std::vector<Event> events_;
    std::optional<ShownAd> shown_;
    uint64_t nextShowId_ = 0;
    std::array<int, 3> loads_{};
    std::array<int, 3> shows_{};
};

}  // namespace rt

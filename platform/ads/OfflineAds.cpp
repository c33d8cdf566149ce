/*
 * Imitates an ads SDK with a queue of timed callbacks. A load request posts a fill or a failure,
 * and deliverEvents runs whatever has come due, so nothing loads or times out unless it is called
 * regularly. Showing an interstitial or rewarded ad goes through present, which holds a single
 * full-screen slot; the Close button and a posted timer both lead to closeShownAd, which frees it.
 * Banners manage their own strips and only report them for the edge count. The ads keep a plain
 * reference to the SDK, so it has to outlive them.
 */
#include "platform/ads/OfflineAds.h"

#include "platform/ads/AdPlaceholder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace rt {
namespace {

// Load state of one interstitial or rewarded ad: loaded by a fill, used up by a show.
class FullScreenLoad {
public:
    bool loaded() const { return loaded_; }
    // A flag, not a count: two fills before a show still allow only one show.
    void fill() { loaded_ = true; }
    // Puts the ad on the screen if it is loaded, using the load up.
    void show(OfflineAds& sdk, AdFormat format, const std::string& standsFor, std::function<void()> closed) {
        // The load is used up only when present accepts the ad. If another ad holds the screen,
        // this one stays loaded and can be shown later.
        if (loaded_ && sdk.present(format, standsFor, std::move(closed))) loaded_ = false;
    }

private:
    bool loaded_ = false;
};

class OfflineInterstitial final : public InterstitialAd, public std::enable_shared_from_this<OfflineInterstitial> {
public:
    OfflineInterstitial(OfflineAds& sdk, std::string adUnitId) : sdk_(sdk), adUnitId_(std::move(adUnitId)) {}

    void loadAd(const AdRequest&) override {
        std::weak_ptr<OfflineInterstitial> self = weak_from_this();
        // The unchecked lock() is sound because requestFill holds the ad alive while it calls
        // either handler. Capturing a weak pointer keeps a queued request from extending the ad's
        // life.
        sdk_.requestFill(
            AdFormat::Interstitial, self, [self] { self.lock()->load_.fill(); }, [](const std::string&) {});
    }
    bool isLoaded() const override { return load_.loaded(); }
    void show() override {
        std::weak_ptr<OfflineInterstitial> self = weak_from_this();
        load_.show(sdk_, AdFormat::Interstitial, "Interstitial " + adUnitId_, [self] {
            if (const auto ad = self.lock()) ad->onAdClosed.fire();  // `ad` keeps it alive while handlers replace it
        });
    }

private:
    OfflineAds& sdk_;
    std::string adUnitId_;
    FullScreenLoad load_;
};

class OfflineRewarded final : public RewardedAd, public std::enable_shared_from_this<OfflineRewarded> {
public:
    OfflineRewarded(OfflineAds& sdk, std::string adUnitId, Reward reward)
        : sdk_(sdk), adUnitId_(std::move(adUnitId)), reward_(std::move(reward)) {}

    void loadAd(const AdRequest&) override {
        std::weak_ptr<OfflineRewarded> self = weak_from_this();
        sdk_.requestFill(
            AdFormat::Rewarded, self, [self] { self.lock()->load_.fill(); },
            [self](const std::string& message) { self.lock()->onAdFailedToLoad.fire(message); });
    }
    bool isLoaded() const override { return load_.loaded(); }
    void show() override {
        std::weak_ptr<OfflineRewarded> self = weak_from_this();
        load_.show(sdk_, AdFormat::Rewarded, "Rewarded video " + adUnitId_, [self] {
            const auto ad = self.lock();
            if (!ad) return;
            // The reward fires before the close, so a close handler can already rely on it having
            // been granted.
            ad->onUserEarnedReward.fire(ad->reward_);
            ad->onAdClosed.fire();
        });
    }

private:
    OfflineAds& sdk_;
    std::string adUnitId_;
    Reward reward_;
    FullScreenLoad load_;
};

// On the screen while it is loaded, shown and not destroyed.
class OfflineBanner final : public BannerView, public std::enable_shared_from_this<OfflineBanner> {
public:
    OfflineBanner(OfflineAds& sdk, std::string adUnitId, AdPosition position)
        : sdk_(sdk), adUnitId_(std::move(adUnitId)), position_(position) {}
    // Dropping the last pointer also takes the strip down, so the SDK and its world must still
    // exist at that point.
    ~OfflineBanner() override { destroy(); }

    void loadAd(const AdRequest&) override {
        std::weak_ptr<OfflineBanner> self = weak_from_this();
        sdk_.requestFill(
            AdFormat::Banner, self,
            [self] {
                const auto banner = self.lock();
                banner->loaded_ = true;
                banner->refresh();
            },
            [](const std::string&) {});
    }
    void show() override {
        visible_ = true;
        refresh();
    }
    void hide() override {
        visible_ = false;
        refresh();
    }
    void destroy() override {
        // Never cleared, so a fill that arrives later or another show() cannot bring the banner
        // back.
        destroyed_ = true;
        refresh();
    }

private:
    void refresh() {
        // Load and show may come in either order; the strip appears once both have happened.
        // Testing strip_ as well makes repeated calls harmless and pairs each +1 in the SDK's
        // count with one -1.
        const bool wanted = loaded_ && visible_ && !destroyed_;
        if (wanted && !strip_) {
            strip_ = &placeholder::buildBanner(sdk_.world(), "Banner " + adUnitId_, position_);
            sdk_.bannerStrip(position_, true);
        }
        if (!wanted && strip_) {
            sdk_.world().destroy(*strip_);
            strip_.reset();
            sdk_.bannerStrip(position_, false);
        }
    }

    OfflineAds& sdk_;
    std::string adUnitId_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
    Ref<SceneObject> strip_;
};

}  // namespace

OfflineAds::OfflineAds(World& world, OfflineAdsSettings settings) : world_(world), settings_(std::move(settings)) {}

void OfflineAds::initialize(std::function<void()> onInitialized) {
    // Even with no delay the callback waits for the next deliverEvents and never runs inside this
    // call. An empty function is dropped here, as calling it would throw.
    if (onInitialized) post(0, std::move(onInitialized));
}

std::shared_ptr<BannerView> OfflineAds::createBanner(const std::string& adUnitId, AdSize, AdPosition position) {
    return std::make_shared<OfflineBanner>(*this, adUnitId, position);
}

std::shared_ptr<InterstitialAd> OfflineAds::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<OfflineInterstitial>(*this, adUnitId);
}

std::shared_ptr<RewardedAd> OfflineAds::createRewarded(const std::string& adUnitId) {
    return std::make_shared<OfflineRewarded>(*this, adUnitId, settings_.reward);
}

double OfflineAds::now() const { return world_.time().unscaledTime; }

void OfflineAds::post(double delaySeconds, std::function<void()> deliver) {
    events_.push_back({now() + delaySeconds, std::move(deliver)});
}

ScreenEdges OfflineAds::bannerEdges() const {
    const auto edge = [this](AdPosition position) {
        // Banners sharing an edge overlap rather than stack: a count of 2 still reserves 0.1 of
        // the height, and the edge is released only when the count returns to 0.
        return bannerStrips_[static_cast<size_t>(position)] > 0 ? placeholder::kBannerHeight : 0.0f;
    };
    return {edge(AdPosition::Top), edge(AdPosition::Bottom)};
}

void OfflineAds::bannerStrip(AdPosition position, bool shown) {
    bannerStrips_[static_cast<size_t>(position)] += shown ? 1 : -1;
}

void OfflineAds::deliverEvents() {
    if (shown_ && shown_->countdown) placeholder::showCountdown(*shown_->countdown, shown_->closesAt - now());
    // Events posted while delivering wait for the next call.
    const double time = now() + 1e-9;
    std::vector<Event> due, waiting;
    // Split before running anything, because handlers may post and so change events_. Due events
    // run in the order they were posted, not by due time: after a long frame, one due at 5.0 but
    // posted first runs before one due at 1.0.
    for (Event& event : events_) (event.due <= time ? due : waiting).push_back(std::move(event));
    events_ = std::move(waiting);
    for (const Event& event : due) event.deliver();
}

void OfflineAds::requestFill(AdFormat format, std::weak_ptr<void> ad, std::function<void()> filled,
                             std::function<void(const std::string&)> failed) {
    // Counted when asked for, even if the load fails or the ad is gone before the delay ends.
    ++loads_[index(format)];
    post(settings_.fillSeconds, [this, ad = std::move(ad), filled = std::move(filled), failed = std::move(failed)] {
        const auto alive = ad.lock();  // keeps the ad while its handlers run
        if (!alive) return;
        if (settings_.failLoadsWith.empty()) {
            filled();
        } else {
            failed(settings_.failLoadsWith);
        }
    });
}

bool OfflineAds::present(AdFormat format, const std::string& standsFor, std::function<void()> closed) {
    if (shown_) return false;
    // Each show gets its own id, which the button and the timer carry so that they can close only
    // this show.
    const uint64_t id = nextShowId_++;
    const placeholder::FullScreen screen = placeholder::buildFullScreen(world_, standsFor, [this, id] { close(id); });
    shown_ = ShownAd{&screen.root, &screen.countdown, now() + settings_.closeSeconds, std::move(closed), id};
    placeholder::showCountdown(screen.countdown, settings_.closeSeconds);
    ++shows_[index(format)];
    post(settings_.closeSeconds, [this, id] { close(id); });
    return true;
}

void OfflineAds::close(uint64_t showId) {
    // A timer is not cancelled when the button closes its ad early. With 5 seconds to close, show
    // 0 opens at 10 and is closed at 12, and show 1 opens at 13; the timer of show 0 fires at 15,
    // finds id 1 and does nothing, and show 1 stays until 18.
    if (shown_ && shown_->id == showId) closeShownAd();
}

bool OfflineAds::closeShownAd() {
    if (!shown_) return false;
    ShownAd closing = std::move(*shown_);
    // The slot is emptied before closed() runs, so a handler may show another ad at once;
    // otherwise present would refuse it. Moving the value out does not empty the optional, hence
    // the reset.
    shown_.reset();
    if (closing.placeholder) world_.destroy(*closing.placeholder);
    closing.closed();
    return true;
}

}  // namespace rt

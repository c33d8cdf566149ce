#pragma once
// The mobile ads SDK as the game sees it: initialisation, ad requests, a banner view, an
// interstitial and a rewarded video. The phone SDK is not available to this build; OfflineAds
// implements the same interface without a network.
//
// Contract:
// - Events fire on the main thread, from `deliverEvents` at the start of a frame or inside the
//   call that caused them (closing an ad with its button); a handler may create, load or show
//   other ads.
// - An interstitial or rewarded ad is shown at most once per load: after `show` it reads as not
//   loaded until it is loaded again.
// - `show` of an ad that is not loaded does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ScreenEdges.h"

namespace rt {

// Handlers subscribed to one kind of news of an ad, called in subscription order.
template <class... Args>
class AdEvent {
public:
    void subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void fire(Args... args) const {
        const auto handlers = handlers_;  // a handler may subscribe more
        for (const auto& handler : handlers) handler(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// Targeting options of a request; a default-built request has no keywords and no test devices.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

struct Reward {
    double amount = 0;
    std::string type;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes the banner off the screen for good.
    virtual void destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<> onAdClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<const std::string&> onAdFailedToLoad;  // the SDK's error message
    AdEvent<const Reward&> onUserEarnedReward;
    AdEvent<> onAdClosed;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    // `onInitialized` runs once the SDK is ready.
    virtual void initialize(std::function<void()> onInitialized) = 0;

    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;

    // Fires the events that have come in since the last call; the runtime calls it once a frame,
    // right after sampling input, as the SDK's news comes from outside the game like input does.
    virtual void deliverEvents() {}
    // An interstitial or rewarded video is on the screen: the app is paused under it, as a phone
    // pauses an app while a full-screen ad shows.
    virtual bool coversScreen() const { return false; }
    // The share of the screen's height the banners on screen take at its top and bottom edges;
    // the app's UI is laid out in the rest, as a phone app lays its content out beside a banner.
    virtual ScreenEdges bannerEdges() const { return {}; }
};

}  // namespace rt

#pragma once
// Owns every ads SDK object of the run: initialises the SDK, keeps one interstitial and one
// rewarded video loaded, and offers the operations the screens call through `instance`. Its
// object survives scene loads. The account's ids come from the services settings file.
#include <memory>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManager : public rt::Component {
public:
    static inline rt::Ref<AdsManager> instance;

    std::string AndroidAppID;
    std::string AndroidBannerID;
    std::string AndroidInterstitialID;
    std::string AndroidVideoID;
    // The same for iOS; no operation reads them.
    std::string IOSAppID;
    std::string IOSBannerID;
    std::string IOSInterstitialID;
    std::string IOSVideoID;

    void awake() override;
    void start() override;

    void RequestBanner();
    void OnCloseBanner();
    void RequestInterstitial();
    void ShowInterstitialAds();
    void RequestRewardedVideo();
    void ShowRewardedVideo();

    void HandleOnAdClosed();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleUserEarnedReward(const rt::Reward& reward);

    static void describe(rt::ClassBuilder<AdsManager>& c);

private:
    rt::AdsSdk& sdk() const;
    void takeAccountIds();
    // A handler for an SDK event that does nothing once this manager is gone.
    template <class... Args>
    std::function<void(Args...)> handler(void (AdsManager::*method)(Args...));

    std::shared_ptr<rt::BannerView> bannerView;
    std::shared_ptr<rt::InterstitialAd> interstitial;
    std::shared_ptr<rt::RewardedAd> rewardedAd;
};

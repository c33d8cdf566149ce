/*
 * Keeps one ad manager alive across scene loads and holds a banner, an interstitial and a rewarded
 * ad for the other screens to show. The ad ids are taken in awake(), because start() already uses
 * them to load the two full-screen ads ahead of time. Showing one does nothing unless it has
 * finished loading, and closing it requests the next. A reward is passed on through a flag in the
 * preferences, not by a direct call.
 */
#include "services/AdsManager.h"

#include "persistence/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

void AdsManager::describe(rt::ClassBuilder<AdsManager>& c) {
    c.method("RequestBanner", &AdsManager::RequestBanner)
        .method("OnCloseBanner", &AdsManager::OnCloseBanner)
        .method("RequestInterstitial", &AdsManager::RequestInterstitial)
        .method("ShowInterstitialAds", &AdsManager::ShowInterstitialAds)
        .method("RequestRewardedVideo", &AdsManager::RequestRewardedVideo)
        .method("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    c.crossScene("instance", &AdsManager::instance);
}

// The object is kept across loads, so the static instance stays usable from later scenes. If
// another manager awakes, the pointer moves to that one.
void AdsManager::awake() {
    instance = this;
    object().keepAcrossLoads();
    takeAccountIds();
}

void AdsManager::takeAccountIds() {
    const rt::ServiceSettings& settings = world().services().settings();
    AndroidAppID = settings.android.appId;
    AndroidBannerID = settings.android.bannerId;
    AndroidInterstitialID = settings.android.interstitialId;
    AndroidVideoID = settings.android.videoId;
    IOSAppID = settings.ios.appId;
    IOSBannerID = settings.ios.bannerId;
    IOSInterstitialID = settings.ios.interstitialId;
    IOSVideoID = settings.ios.videoId;
}

rt::AdsSdk& AdsManager::sdk() const { return world().services().ads(); }

// Wraps a member function as an event callback. It captures a reference that is tested at each
// call, so an ad event that arrives after the component is gone is dropped instead of reaching a
// dead object.
template <class... Args>
std::function<void(Args...)> AdsManager::handler(void (AdsManager::*method)(Args...)) {
    return [self = rt::Ref<AdsManager>(this), method](Args... args) {
        if (self) (self.get()->*method)(args...);
    };
}

void AdsManager::start() {
    sdk().initialize(AndroidAppID);
    sdk().initialize([] {});
    RequestInterstitial();
    RequestRewardedVideo();
}

// One banner is on the screen at a time: a new request takes the old banner away.
void AdsManager::RequestBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = sdk().createBanner(AndroidBannerID, rt::AdSize::SmartBanner, rt::AdPosition::Top);
    bannerView->loadAd(rt::AdRequest{});
    bannerView->show();
}

// Only hides the banner; the object is kept until the next RequestBanner() destroys it.
void AdsManager::OnCloseBanner() {
    if (bannerView) bannerView->hide();
}

// Each request creates a new ad object, so the close handler has to be attached again each time.
// It is attached before loading starts.
void AdsManager::RequestInterstitial() {
    interstitial = sdk().createInterstitial(AndroidInterstitialID);
    interstitial->onAdClosed.subscribe(handler(&AdsManager::HandleOnAdClosed));
    interstitial->loadAd(rt::AdRequest{});
}

// An ad that is not ready is skipped, not queued: the caller carries on and nothing appears later.
void AdsManager::ShowInterstitialAds() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdsManager::RequestRewardedVideo() {
    rewardedAd = sdk().createRewarded(AndroidVideoID);
    // The handlers go on before loadAd(), so that a failure reported early still reaches the log.
    rewardedAd->onAdFailedToLoad.subscribe(handler(&AdsManager::HandleRewardedAdFailedToLoad));
    rewardedAd->onUserEarnedReward.subscribe(handler(&AdsManager::HandleUserEarnedReward));
    rewardedAd->onAdClosed.subscribe(handler(&AdsManager::HandleRewardedAdClosed));
    rewardedAd->loadAd(rt::AdRequest{});
}

void AdsManager::ShowRewardedVideo() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void AdsManager::HandleOnAdClosed() { RequestInterstitial(); }

void AdsManager::HandleRewardedAdClosed() { RequestRewardedVideo(); }

// Logs the failure and starts no new request.
void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    rt::Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

// Grants nothing: the reward only reaches the log.
// The coins come from the coin store's own reward flag, which adds its reward to "coins" once.
void AdsManager::HandleUserEarnedReward(const rt::Reward& reward) {
    rt::Log::info("HandleRewardedAdRewarded event received for " + rt::shortestText(reward.amount) + " " + reward.type);
    // vehicle_selection_controller::update() picks this up and adds its own fixed 200 coins; the
    // amount in the reward is only logged. It is a flag, not a counter, so two rewards earned
    // before it is read are paid as one.
    world().prefs().setString(keys::GiveReward, "give");
}

RT_REGISTER_COMPONENT(AdsManager)

/*
 * Schedules one call from start that asks the ads manager, if there is one, for an interstitial
 * and then deactivates the component's own object.
 */
#include "screens/OffLoading.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "services/AdsManager.h"

void OffLoading::describe(rt::ClassBuilder<OffLoading>& c) {
    c.method("OffLoadingInStart", &OffLoading::OffLoadingInStart);
}

void OffLoading::start() { invoke(&OffLoading::OffLoadingInStart, 4.0f); }

void OffLoading::OffLoadingInStart() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAds();
    object().setActive(false);
}

RT_REGISTER_COMPONENT(OffLoading)

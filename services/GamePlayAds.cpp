/*
 * Publishes CallAdsOther by name; calling it logs a fixed line and changes no state.
 */
#include "services/GamePlayAds.h"

#include "platform/core/Log.h"
#include "platform/core/Registration.h"

void GamePlayAds::describe(rt::ClassBuilder<GamePlayAds>& c) { c.method("CallAdsOther", &GamePlayAds::CallAdsOther); }

void GamePlayAds::CallAdsOther() { rt::Log::info("OK Working"); }

RT_REGISTER_COMPONENT(GamePlayAds)

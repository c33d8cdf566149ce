/*
 * Plays the click, then hands the press to the ads manager; nothing here waits for the video's
 * outcome or touches the coins.
 */
#include "screens/RewardedVideoButton.h"

#include "platform/core/Registration.h"
#include "screens/LevelScreenSteps.h"
#include "services/AdsManager.h"

void RewardedVideoButton::describe(rt::ClassBuilder<RewardedVideoButton>& c) {
    c.method("Watch", &RewardedVideoButton::Watch);
}

void RewardedVideoButton::Watch() {
    levelscreen::playClick();
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedVideo();
}

RT_REGISTER_COMPONENT(RewardedVideoButton)

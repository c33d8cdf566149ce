#pragma once
// The coin store's "free coins" button: shows the rewarded video held ready by the ads manager,
// which lives on from the first scene. A watched video raises "GiveReward", which the vehicle
// screen turns into coins; with no video ready the press does nothing.
#include "platform/core/Component.h"

class RewardedVideoButton : public rt::Component {
public:
    void Watch();

    static void describe(rt::ClassBuilder<RewardedVideoButton>& c);
};

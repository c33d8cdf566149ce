#pragma once
// Carries no ad logic: `CallAdsOther` is there for a scene button to call and only writes a
// log line.
#include "platform/core/Component.h"

class GamePlayAds : public rt::Component {
public:
    void CallAdsOther();

    static void describe(rt::ClassBuilder<GamePlayAds>& c);
};

#pragma once
// A loading overlay that stays 4 s, then makes way for an interstitial ad.
#include "platform/core/Component.h"

class OffLoading : public rt::Component {
public:
    void start() override;
    void OffLoadingInStart();

    static void describe(rt::ClassBuilder<OffLoading>& c);
};

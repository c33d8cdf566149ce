#pragma once
// The coin balance on a menu: the saved "TotalCoins", shown in its label every frame, so a
// purchase or a level's coins show as soon as they are banked.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CoinBalance : public rt::Component {
public:
    rt::Ref<rt::Text> Label;

    void update() override;
    static void describe(rt::ClassBuilder<CoinBalance>& c);
};

#pragma once
// The coin balance on a menu: the saved "TotalCoins", read every frame so that a purchase or a
// level's coins show as soon as they are banked; the label is rewritten only when it changed.
#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CoinBalance : public rt::Component {
public:
    rt::Ref<rt::Text> Label;

    void update() override;
    static void describe(rt::ClassBuilder<CoinBalance>& c);

private:
    std::optional<int> shown_;
};

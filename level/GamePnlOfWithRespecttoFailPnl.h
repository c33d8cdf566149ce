#pragma once
// Sits on the fail panel, which is shown by growing its scale rather than by switching it on:
// once the scale differs from the one at start, the in-play panel is switched off.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class GamePnlOfWithRespecttoFailPnl : public rt::Component {
public:
    float MegnituedForPnl = 0.0f;
    rt::Ref<rt::SceneObject> PnlOffPlay;

    void start() override;
    void Fun();

    static void describe(rt::ClassBuilder<GamePnlOfWithRespecttoFailPnl>& c);
};

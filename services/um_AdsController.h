#pragma once
// The facade the level scripts call at level start, completion, failure and loading. Every
// operation returns at once: it exists so that those calls have a receiver. Reach it through
// `um_AdsController::Instance` and skip the call when no controller is alive.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class um_AdsController : public rt::Component {
public:
    static inline rt::Ref<um_AdsController> Instance;

    void awake() override;

    void GameStart() {}
    void LevelComplete() {}
    void LevelFailed() {}
    void ExitGame() {}
    void ShowBanner() {}
    void HideBanner() {}
    void LoadingAds() {}
    void CompleteNextButton() {}
    void HomeAds() {}
    void LevelSelectionBack() {}

    static void describe(rt::ClassBuilder<um_AdsController>& c);
};

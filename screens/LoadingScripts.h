#pragma once
// A loading overlay over the first moments of a scene: the sound stays muted while it shows,
// then it takes itself away and the sound comes back.
#include "platform/core/Component.h"

class LoadingScripts : public rt::Component {
public:
    float fadeInTime = 0.0f;  // seconds the overlay stays

    void start() override;
    void OffLoadingInStart();

    static void describe(rt::ClassBuilder<LoadingScripts>& c);
};

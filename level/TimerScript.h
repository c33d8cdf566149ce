#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class TimerScript : public rt::Component {
public:
    static inline float timeLeft = 90.0f;  // seconds left on the level countdown
    static inline bool ReturnFromUpdate = false;  // the level countdown is running
};

#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class LevelFinishScrpt : public rt::Component {
public:
    static inline bool ChangeAngle = false;  // the follow camera is to swing to its finish angle
};

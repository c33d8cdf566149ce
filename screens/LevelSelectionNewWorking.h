#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class LevelSelectionNewWorking : public rt::Component {
public:
    static inline int LevelIs = 0;  // level index (from 0) played in "CarStuntGame"
};

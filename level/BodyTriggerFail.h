#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class BodyTriggerFail : public rt::Component {
public:
    static inline bool finish = false;  // the vehicle has reached the finish in "GamePlay"
};

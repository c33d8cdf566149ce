#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BodyTriggerFail : public rt::Component {
public:
    static inline bool finish = false;  // the vehicle has reached the finish in "GamePlay"
    static inline rt::Ref<BodyTriggerFail> instance;  // the level's own, registered on start
};

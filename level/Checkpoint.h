#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Checkpoint : public rt::Component {
public:
    static inline rt::Ref<rt::SceneObject> lastPoint;  // last checkpoint passed
    static inline rt::Ref<rt::SceneObject> moto;  // vehicle template respawned at a checkpoint
    static inline int scoreAtLastPoint = 0;  // stunt score when the last checkpoint was passed
};

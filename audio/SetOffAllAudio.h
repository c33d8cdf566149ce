#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class SetOffAllAudio : public rt::Component {
public:
    static inline bool AudioBool = false;  // global mute: the listener volume is 0 while it is true
};

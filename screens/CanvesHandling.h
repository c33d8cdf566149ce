#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class CanvesHandling : public rt::Component {
public:
    static inline bool ForFree = false;          // the next free-mode layout is to be drawn at random
    static inline int CountCheckPointClick = 0;  // checkpoint restarts used in the current "CarStuntGame" visit
};

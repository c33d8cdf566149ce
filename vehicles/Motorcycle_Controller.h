#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class Motorcycle_Controller : public rt::Component {
public:
    static inline bool crash = false;  // the rider has crashed
    static inline bool crashed = false;  // the crash has been carried out on the bike
    static inline bool isControllable = true;  // player input drives the bike
    static inline int score = 0;  // stunt score
    static inline bool flip = false;  // a flip has been performed
};

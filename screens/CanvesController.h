#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include <string>

#include "platform/core/Component.h"

class CanvesController : public rt::Component {
public:
    static inline std::string ModeSelection =
        "";                                // chosen mode or environment: "FreeMode", "LevelMode", "Env01" or "Env02"
    static inline int RandomFreeMode = 0;  // free-mode layout 0 to 2
    static inline int BikeNo = 0;          // bike on display in the bike garage, 0 to 2
};

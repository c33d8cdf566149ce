#pragma once
// Cross-scene state of this class: it keeps its value across scene loads for the whole run.
#include "platform/core/Component.h"

class CoinAder : public rt::Component {
public:
    static inline int CoinAdding = 0;  // coins collected in the current attempt
};

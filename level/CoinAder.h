#pragma once
// On the vehicle's coin collector: each coin it enters adds 50 to the attempt's coins (the coin
// removes itself, DestroyCoin).
#include "platform/core/Component.h"

class CoinAder : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run.
    static inline int CoinAdding = 0;  // coins collected in the current attempt

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ClassBuilder<CoinAder>& c) { c.crossScene("CoinAdding", &CoinAder::CoinAdding); }
};

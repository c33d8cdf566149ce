#pragma once
// A prop that comes loose when touched: it gains a rigid body and falls and tumbles.
#include "platform/core/Component.h"

class OnCollisionAddRB : public rt::Component {
public:
    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<OnCollisionAddRB>& c);
};

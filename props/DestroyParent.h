#pragma once
// A container that removes itself once all its pieces are gone.
#include "platform/core/Component.h"

class DestroyParent : public rt::Component {
public:
    void update() override;

    static void describe(rt::ClassBuilder<DestroyParent>& c);
};

#pragma once
// Spins its object about the world z axis through its own position at `speed` degrees a second.
#include "platform/core/Component.h"

class RotateBlade : public rt::Component {
public:
    float speed = 0.0f;

    void update() override;

    static void describe(rt::ClassBuilder<RotateBlade>& c);
};

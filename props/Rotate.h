#pragma once
// Spins its object about its own up axis at `speed` degrees a second.
#include "platform/core/Component.h"

class Rotate : public rt::Component {
public:
    float speed = 0.0f;
    rt::Transform* transform = nullptr;  // its own, cached on wake

    void awake() override;
    void update() override;

    static void describe(rt::ClassBuilder<Rotate>& c);
};

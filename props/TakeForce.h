#pragma once
// A block the vehicle pushes: each hit gives the block's own body one step of force along the
// block's forward axis.
#include "platform/core/Component.h"

class TakeForce : public rt::Component {
public:
    float Thrust = 0.0f;

    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<TakeForce>& c);
};

#pragma once
// A wheel's probe that sets planks moving: from 10 s after start, once a second, when its wheel
// stands on a collider tagged "StartAni", that collider's object's animator is switched on.
#include "platform/core/Component.h"

namespace rt {
class WheelCollider;
}

class OnColisionStartAnimation : public rt::Component {
public:
    rt::Ref<rt::WheelCollider> WheelColliderFL;

    void start() override;
    void OkCallNoewPlankAnimation();

    static void describe(rt::ClassBuilder<OnColisionStartAnimation>& c);
};

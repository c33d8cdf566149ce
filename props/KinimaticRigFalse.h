#pragma once
// A held prop that drops 0.3 s after the front wheel touches it: its kinematic body turns dynamic.
#include "platform/core/Component.h"

namespace rt {
class RigidBody;
}

class KinimaticRigFalse : public rt::Component {
public:
    rt::Ref<rt::RigidBody> Rb;

    void start() override;
    void onCollisionEnter(const rt::Collision& collision) override;
    void KiniFals();

    static void describe(rt::ClassBuilder<KinimaticRigFalse>& c);
};

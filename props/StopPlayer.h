#pragma once
// A barrier that stops the vehicle dead: its body turns kinematic and stays where it hit.
#include "platform/core/Component.h"

class StopPlayer : public rt::Component {
public:
    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<StopPlayer>& c);
};

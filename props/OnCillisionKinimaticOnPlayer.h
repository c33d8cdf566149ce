#pragma once
// Like StopPlayer, without the log line: the vehicle that touches it stops dead.
#include "platform/core/Component.h"

class OnCillisionKinimaticOnPlayer : public rt::Component {
public:
    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<OnCillisionKinimaticOnPlayer>& c);
};

#pragma once
// Restarts its object's particles (and sound) when its collider is clicked or touched.
#include "platform/core/Component.h"

class TriggerParticlesTouch : public rt::Component {
public:
    void onMouseDown() override;

    static void describe(rt::ClassBuilder<TriggerParticlesTouch>& c);
};

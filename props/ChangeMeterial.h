#pragma once
// Marker left on some props by the level design; it does nothing.
#include "platform/core/Component.h"

class ChangeMeterial : public rt::Component {
public:
    static void describe(rt::ClassBuilder<ChangeMeterial>& c);
};

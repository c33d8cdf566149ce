#pragma once
// Carries no ad logic: the fail scenes hold it, and it does nothing.
#include "platform/core/Component.h"

class Levelfail_ads : public rt::Component {
public:
    static void describe(rt::ClassBuilder<Levelfail_ads>&) {}
};

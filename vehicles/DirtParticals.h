#pragma once
// A marker the car scenes carry on their dirt emitters; it does nothing.
#include "platform/core/Component.h"

class DirtParticals : public rt::Component {
public:
    static void describe(rt::ClassBuilder<DirtParticals>&) {}
};

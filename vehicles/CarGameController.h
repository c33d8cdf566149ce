#pragma once
// A marker the car scenes carry; it does nothing.
#include "platform/core/Component.h"

class CarGameController : public rt::Component {
public:
    static void describe(rt::ClassBuilder<CarGameController>&) {}
};

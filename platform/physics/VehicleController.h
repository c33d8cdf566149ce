#pragma once
// What the game reads of a car's drive controller (the car physics package): its speed.
#include "platform/core/Component.h"

namespace rt {

class VehicleController : public Component {
public:
    virtual float speedKmh() const = 0;
};

} // namespace rt

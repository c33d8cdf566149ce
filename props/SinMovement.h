#pragma once
// Slides its object back and forth along the world z axis, up to `magnitude` metres either side
// of where it starts, `speed` radians of the sine a second.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class SinMovement : public rt::Component {
public:
    float speed = 10.0f;
    float magnitude = 5.0f;

    void start() override;
    void fixedUpdate() override;

    static void describe(rt::ClassBuilder<SinMovement>& c);

private:
    rt::Vec3 startPosition{0.0f};
};

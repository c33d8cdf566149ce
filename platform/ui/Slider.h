#pragma once
// A slider over [minValue, maxValue].
#include "platform/core/Component.h"

namespace rt {

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;

    // Inside the range, also for a value from the scene file or after the range shrank.
    float value() const { return clamped(value_); }
    void setValue(float value) { value_ = clamped(value); }

    static void describe(ClassBuilder<Slider>& c);

private:
    float clamped(float value) const;
    float value_ = 0.0f;
};

} // namespace rt

#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/Registration.h"

namespace rt {

void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue).field("value", &Slider::value_);
}

float Slider::clamped(float value) const {
    // Ordered bounds: a range typed the wrong way round still clamps, and std::clamp needs lo <= hi.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

RT_REGISTER_COMPONENT(Slider)

} // namespace rt

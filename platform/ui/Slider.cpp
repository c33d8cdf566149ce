/*
 * Clamps the stored value to the range on reading and turns it into a fraction, which
 * updateVisuals writes into the anchors of the fill and the handle. Layout has to run after
 * updateVisuals to pick those anchors up.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/ui/ScreenRect.h"

namespace rt {

void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
}

float Slider::clamped(float value) const {
    // Ordered bounds: a range typed the wrong way round still clamps, and std::clamp needs lo <= hi.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works too, as both differences change sign: from 10 to 0, a value of 8
    // gives -2 / -10 = 0.2.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::updateVisuals() {
    const float at = normalizedValue();
    if (ScreenRect* fill = fillRect.get()) fill->anchorMax.x = at;
    if (ScreenRect* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = at;
}

RT_REGISTER_COMPONENT(Slider)

}  // namespace rt

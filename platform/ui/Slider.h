#pragma once
// A slider over [minValue, maxValue]. It shows its value through two optional children: the
// fill, whose right edge is anchored at the value's fraction of the slider, and the handle,
// centred there. Their other anchors and offsets stay as the scene file set them.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {

class ScreenRect;

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<ScreenRect> fillRect;
    Ref<ScreenRect> handleRect;

    // Inside the range, also for a value from the scene file or after the range shrank.
    float value() const { return clamped(value_); }
    void setValue(float value) { value_ = clamped(value); }
    // Where the value lies in the range, from 0 at minValue to 1 at maxValue; 0 for an empty range.
    float normalizedValue() const;
    // Moves the fill and the handle to the value (the UI does this before it is drawn or touched).
    void updateVisuals();

    static void describe(ClassBuilder<Slider>& c);

private:
    float clamped(float value) const;
    float value_ = 0.0f;
};

}  // namespace rt

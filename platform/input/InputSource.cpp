/*
 * Folds one report into another by three rules: event lists are joined in order, scroll amounts
 * add up, and states such as the pointer position or an axis take the later value only where there
 * is one.
 */
#include "platform/input/InputSource.h"

namespace rt {

void InputReport::append(const InputReport& later) {
    keys.insert(keys.end(), later.keys.begin(), later.keys.end());
    touches.insert(touches.end(), later.touches.begin(), later.touches.end());
    if (later.mousePosition) mousePosition = later.mousePosition;
    if (later.mouseButtons) mouseButtons = later.mouseButtons;
    // Scroll is a distance, not a state: reports of 1 and 2 make 3, and replacing would lose the
    // first.
    mouseScroll += later.mouseScroll;
    if (later.acceleration) acceleration = later.acceleration;
    if (later.accelerometer) accelerometer = later.accelerometer;
    if (later.orientation) orientation = later.orientation;
    for (const auto& [name, value] : later.axes) axes[name] = value;
    for (const auto& [name, value] : later.controllerAxes) controllerAxes[name] = value;
}

void InputReport::makeRoom() {
    constexpr size_t kAxes = 2, kKeys = 16, kTouches = 10;  // the virtual axes; keys and fingers at once
    keys.reserve(kKeys);
    touches.reserve(kTouches);
    axes.reserve(kAxes);
    controllerAxes.reserve(kAxes);
}

void InputReport::clear() {
    keys.clear();
    touches.clear();
    mousePosition.reset();
    mouseButtons.reset();
    mouseScroll = 0.0f;
    acceleration.reset();
    accelerometer.reset();
    orientation.reset();
    axes.clear();
    controllerAxes.clear();
}

}  // namespace rt

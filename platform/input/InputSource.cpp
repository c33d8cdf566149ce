#include "platform/input/InputSource.h"

namespace rt {

void InputReport::append(const InputReport& later) {
    keys.insert(keys.end(), later.keys.begin(), later.keys.end());
    touches.insert(touches.end(), later.touches.begin(), later.touches.end());
    if (later.mousePosition) mousePosition = later.mousePosition;
    if (later.mouseButtons) mouseButtons = later.mouseButtons;
    mouseScroll += later.mouseScroll;
    if (later.acceleration) acceleration = later.acceleration;
    if (later.accelerometer) accelerometer = later.accelerometer;
    if (later.orientation) orientation = later.orientation;
    for (const auto& [name, value] : later.axes) axes[name] = value;
    for (const auto& [name, value] : later.controllerAxes) controllerAxes[name] = value;
}

}  // namespace rt

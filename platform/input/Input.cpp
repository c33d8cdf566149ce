/*
 * Turns what the input sources report into the state the getters answer from. Each sample gathers
 * one report from the scripted source and the registered ones, then advances touches, keys,
 * pointer and sensors, and last computes the axes. Touch controls add held keys and axis values,
 * worked out from the touches of the same sample. The order matters: each stage reads what the
 * stages before it have just updated.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

#include "platform/input/TouchControls.h"

namespace rt {
namespace {

// The axes keys drive: either key of a side holds it.
struct VirtualAxis {
    const char* name;
    std::array<KeyCode, 2> negative;
    std::array<KeyCode, 2> positive;
};

constexpr std::array<VirtualAxis, 2> kVirtualAxes{{
    {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
    {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
}};

float valueOr0(const AxisValues& values, std::string_view name) {
    const auto it = values.find(name);
    return it == values.end() ? 0.0f : it->second;
}

}  // namespace

// Room for a usual frame's news and held controls, so that sampling allocates nothing.
Input::Input() {
    report_.makeRoom();
    held_.axes.reserve(kVirtualAxes.size());
}

// An axis that was never computed reads as 0, not as an error.
float Input::getAxisRaw(const std::string& name) const { return valueOr0(axes_, name); }

bool Input::isVirtualAxis(const std::string& name) {
    return std::any_of(kVirtualAxes.begin(), kVirtualAxes.end(), [&](const VirtualAxis& a) { return name == a.name; });
}

// The range check comes first because shifting by a negative or too large count is undefined.
bool Input::getMouseButton(int button) const { return button >= 0 && button < 32 && (mouseButtons_ >> button) & 1u; }

void Input::removeSource(InputSource& source) { std::erase(sources_, &source); }

void Input::removeTouchControls(TouchControls& controls) { std::erase(touchControls_, &controls); }

void Input::sample() {
    InputReport& report = report_;
    report.clear();
    scripted_.poll(report);
    for (InputSource* source : sources_) source->poll(report);
    // The tap gets the merged report before any state has advanced from it.
    if (reportTap) reportTap(report);

    touches_.advance(report.touches, multiTouchEnabled);
    const TouchControlOutput& held = heldByTouchControls();
    keys_.advance(report.keys, held.keys);
    samplePointer(report);
    if (report.acceleration) acceleration_ = *report.acceleration;
    if (report.accelerometer) accelerometer_ = *report.accelerometer;
    if (report.orientation) orientation_ = *report.orientation;
    // Axis values are kept between samples: one that is not reported again holds its last value
    // until a report changes it, to 0 for instance.
    for (const auto& [name, value] : report.axes) scriptedAxes_[name] = value;
    for (const auto& [name, value] : report.controllerAxes) controllerAxes_[name] = value;
    updateAxes(held.axes);
}

const TouchControlOutput& Input::heldByTouchControls() {
    TouchControlOutput& held = held_;
    held.keys.reset();
    held.axes.clear();
    // With no touches the controls are not asked, so whatever they held is released.
    if (touches().empty()) return held;
    for (const TouchControls* controls : touchControls_) {
        if (controls->isActiveAndEnabled()) controls->collect(touches(), held);
    }
    return held;
}

void Input::samplePointer(const InputReport& report) {
    // Without a reported position the delta is 0, so movement does not repeat. Going from x 100 to
    // 130 gives 30.
    mouseDelta_ = {0, 0};
    if (report.mousePosition) {
        mouseDelta_ = *report.mousePosition - mousePosition_;
        mousePosition_ = *report.mousePosition;
    }
    mouseScroll_ = report.mouseScroll;
    if (report.mouseButtons) mouseButtons_ = *report.mouseButtons;
}

void Input::updateAxes(const AxisValues& touchAxes) {
    auto anyHeld = [this](const std::array<KeyCode, 2>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return getKey(k); });
    };
    for (const VirtualAxis& axis : kVirtualAxes) {
        // Opposite keys held together cancel to 0.
        const float fromKeys = (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
        const float fromDevices = largerMagnitude(fromKeys, valueOr0(controllerAxes_, axis.name));
        // D held with 0.5 from a touch control sums to 1.5 and is clamped to 1.
        const float sum = fromDevices + valueOr0(touchAxes, axis.name) + valueOr0(scriptedAxes_, axis.name);
        axes_[axis.name] = std::clamp(sum, -1.0f, 1.0f);
    }
    axes_["Mouse X"] = mouseDelta_.x;
    axes_["Mouse Y"] = mouseDelta_.y;
}

}  // namespace rt

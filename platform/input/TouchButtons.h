#pragma once
// On-screen buttons of the touch controls overlay (TouchControls.h). A button covers the
// rectangle of the ScreenRect on its object and holds while a finger that is still down is in
// it; an inactive or disabled button holds nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchTracker.h"

namespace rt {

struct TouchControlOutput;

class TouchButton : public Component {
public:
    bool isTouched(const std::vector<Touch>& touches) const;
    // Enabled and touched by a finger this frame: drawn pressed.
    bool held() const;
    virtual void hold(TouchControlOutput& out) const = 0;
};

// Holds a virtual axis at `value` ("Horizontal" -1 steers left).
class TouchAxisButton : public TouchButton {
public:
    std::string axis = "Horizontal";
    float value = 1.0f;

    void awake() override;
    void hold(TouchControlOutput& out) const override;
    static void describe(ClassBuilder<TouchAxisButton>& c);
};

// Holds a key, as if it were pressed on a keyboard.
class TouchKeyButton : public TouchButton {
public:
    KeyCode key = KeyCode::None;

    void hold(TouchControlOutput& out) const override;
    static void describe(ClassBuilder<TouchKeyButton>& c);
};

}  // namespace rt

/*
 * Registers the overlay with the world's Input from awake to onDestroy; when asked to collect, it
 * lets each enabled, touched button below it add what it holds to one shared output.
 */
#include "platform/input/TouchControls.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"

namespace rt {

void TouchControls::awake() { world().input().addTouchControls(*this); }

void TouchControls::onDestroy() { world().input().removeTouchControls(*this); }

void TouchControls::collect(const std::vector<Touch>& touches, TouchControlOutput& out) const {
    for (const TouchButton* button : object().getComponentsInChildren<TouchButton>()) {
        if (button->enabled() && button->isTouched(touches)) button->hold(out);
    }
}

RT_REGISTER_COMPONENT(TouchControls)

}  // namespace rt

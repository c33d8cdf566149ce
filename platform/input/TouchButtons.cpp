/*
 * Turns fingers inside a button's screen rectangle into held input. The overlay hands its touches
 * to isTouched and then lets hold add an axis value or key to the shared output, while held runs
 * the same test on the world's current touches.
 */
#include "platform/input/TouchButtons.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/ScreenRect.h"

namespace rt {

bool TouchButton::isTouched(const std::vector<Touch>& touches) const {
    const ScreenRect* area = object().getComponent<ScreenRect>();
    // With no ScreenRect there is no area to hit.
    if (!area) return false;
    const Rect rect = area->screenRect();
    // A touch stays listed for the frame it ends in, so ended ones are skipped.
    return std::any_of(touches.begin(), touches.end(),
                       [&](const Touch& t) { return !isEnd(t.phase) && rect.contains(t.position); });
}

bool TouchButton::held() const { return enabled() && isTouched(world().input().touches()); }

void TouchAxisButton::awake() {
    if (!Input::isVirtualAxis(axis)) {
        Log::error("TouchAxisButton on \"" + object().name() + "\": no virtual axis \"" + axis + "\"");
    }
}

// Adds instead of assigning: held buttons of -1 and 1 on one axis give 0.
void TouchAxisButton::hold(TouchControlOutput& out) const { out.axes[axis] += value; }

void TouchAxisButton::describe(ClassBuilder<TouchAxisButton>& c) {
    c.field("axis", &TouchAxisButton::axis).field("value", &TouchAxisButton::value);
}

void TouchKeyButton::hold(TouchControlOutput& out) const { out.keys.set(static_cast<size_t>(key)); }

void TouchKeyButton::describe(ClassBuilder<TouchKeyButton>& c) { c.field("key", &TouchKeyButton::key); }

RT_REGISTER_COMPONENT(TouchAxisButton)
RT_REGISTER_COMPONENT(TouchKeyButton)

}  // namespace rt

#include "platform/input/TouchControls.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"

namespace rt {

void TouchControls::awake() { world().input().addTouchControls(*this); }

void TouchControls::onDestroy() { world().input().removeTouchControls(*this); }

namespace {

// The active buttons of the object and those below it, in the order getComponentsInChildren
// lists them, visited without a list.
void collectFrom(const SceneObject& object, const std::vector<Touch>& touches, TouchControlOutput& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* button = dynamic_cast<const TouchButton*>(component.get());
        if (button && !button->isDestroying() && button->enabled() && button->isTouched(touches)) button->hold(out);
    }
    for (const Transform* child : object.transform().children()) collectFrom(child->object(), touches, out);
}

}  // namespace

void TouchControls::collect(const std::vector<Touch>& touches, TouchControlOutput& out) const {
    collectFrom(object(), touches, out);
}

RT_REGISTER_COMPONENT(TouchControls)

}  // namespace rt

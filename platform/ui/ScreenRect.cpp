#include "platform/ui/ScreenRect.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rt {

void ScreenRect::describe(ClassBuilder<ScreenRect>& c) {
    c.field("anchorMin", &ScreenRect::anchorMin)
        .field("anchorMax", &ScreenRect::anchorMax)
        .field("offsetMin", &ScreenRect::offsetMin)
        .field("offsetMax", &ScreenRect::offsetMax);
}

Rect ScreenRect::screenRect() const {
    const Rect parent = parentRect();
    return {parent.min + anchorMin * parent.size() + offsetMin, parent.min + anchorMax * parent.size() + offsetMax};
}

Rect ScreenRect::parentRect() const {
    for (SceneObject* up = object().parent(); up; up = up->parent()) {
        if (const ScreenRect* rect = up->getComponent<ScreenRect>()) return rect->screenRect();
    }
    return {{0, 0}, world().screenSize()};
}

RT_REGISTER_COMPONENT(ScreenRect)

} // namespace rt

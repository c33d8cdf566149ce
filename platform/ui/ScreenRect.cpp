/*
 * Registers the anchors, offsets and pivot as scene-file fields and gets the drawn rectangle from
 * the layout code.
 */
#include "platform/ui/ScreenRect.h"

#include "platform/core/Registration.h"
#include "platform/ui/UiLayout.h"

namespace rt {

void ScreenRect::describe(ClassBuilder<ScreenRect>& c) {
    c.field("anchorMin", &ScreenRect::anchorMin)
        .field("anchorMax", &ScreenRect::anchorMax)
        .field("offsetMin", &ScreenRect::offsetMin)
        .field("offsetMax", &ScreenRect::offsetMax)
        .field("pivot", &ScreenRect::pivot);
}

// Keeps no copy: each call, containsScreenPoint included, asks placementOf again.
Rect ScreenRect::screenRect() const { return placementOf(object()).rect; }

RT_REGISTER_COMPONENT(ScreenRect)

}  // namespace rt

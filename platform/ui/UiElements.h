#pragma once
// The UI as it is drawn and touched: every active object with a ScreenRect or a widget (panel,
// image, label, button, slider), laid out, in draw order. The order is the hierarchy's (root
// objects by creation, a parent before its children, children in sibling order), layered by
// the sorting order of the nearest Canvas; later elements are drawn over earlier ones.
#include <vector>

#include "platform/ui/UiLayout.h"

namespace rt {

class SceneObject;
class World;

struct UiElement {
    SceneObject* object;  // valid for the frame it was collected in
    UiPlacement placement;
};

// Sliders place their fill and handle first (Slider::updateVisuals), so the list shows the
// values they hold now.
std::vector<UiElement> collectUiElements(World& world);

}  // namespace rt

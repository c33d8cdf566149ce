/*
 * Flattens the object trees into one list in draw order. collect walks a root's tree depth first,
 * handing placement and sorting order down, and collectUiElements then sorts by that order and
 * drops it.
 */
#include "platform/ui/UiElements.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace rt {
namespace {

bool isUiObject(const SceneObject& object) {
    return object.getComponent<ScreenRect>() || object.getComponent<Graphic>() || object.getComponent<Button>() ||
           object.getComponent<Slider>();
}

struct Layered {
    UiElement element;
    int sortingOrder;
};

void collect(SceneObject& object, const UiPlacement& parent, int sortingOrder, std::vector<Layered>& out) {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.isDestroying()) return;
    if (const Canvas* canvas = object.getComponent<Canvas>()) sortingOrder = canvas->sortingOrder;
    // Must come before the children are placed, because it moves the anchors that their layout
    // reads.
    if (Slider* slider = object.getComponent<Slider>()) slider->updateVisuals();
    const UiPlacement placement = placeChild(parent, object);
    // An object without a widget is not listed, but its placement still carries down to its
    // children.
    if (isUiObject(object)) out.push_back({{&object, placement}, sortingOrder});
    for (Transform* child : object.transform().children()) collect(child->object(), placement, sortingOrder, out);
}

}  // namespace

std::vector<UiElement> collectUiElements(World& world) {
    std::vector<Layered> layered;
    for (const auto& object : world.objects()) {
        if (!object->parent()) collect(*object, rootPlacement(*object), 0, layered);
    }
    // Stable, so equal orders keep the hierarchy's order: elements A, B and C with orders 0, 5 and
    // 0 come out as A, C, B.
    std::stable_sort(layered.begin(), layered.end(),
                     [](const Layered& a, const Layered& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UiElement> out;
    out.reserve(layered.size());
    for (const Layered& l : layered) out.push_back(l.element);
    return out;
}

}  // namespace rt

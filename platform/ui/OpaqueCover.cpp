#include "platform/ui/OpaqueCover.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiElements.h"

namespace rt {
namespace {

bool opaqueFill(const Graphic& graphic) {
    if (!graphic.enabled() || graphic.color.a < 1.0f) return false;
    if (dynamic_cast<const Panel*>(&graphic)) return true;
    const auto* image = dynamic_cast<const Image*>(&graphic);
    return image && !image->sprite && image->fillAmount() >= 1.0f;
}

bool coversScreen(const Rect& rect, Vec2 screen) {
    return rect.min.x <= 0 && rect.min.y <= 0 && rect.max.x >= screen.x && rect.max.y >= screen.y;
}

}  // namespace

bool uiCoversScreen(World& world) {
    const Vec2 screen = world.screenSize();
    for (const UiElement& element : collectUiElements(world)) {
        if (!element.placement.shown() || !coversScreen(element.placement.rect, screen)) continue;
        const Button* button = element.object->getComponent<Button>();
        if (button && !button->interactable) continue;  // greyed out: see-through
        for (const Graphic* graphic : element.object->getComponents<Graphic>()) {
            if (opaqueFill(*graphic)) return true;
        }
    }
    return false;
}

}  // namespace rt

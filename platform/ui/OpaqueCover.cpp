/*
 * Finds the last element in draw order that covers the whole screen, so that what lies under it
 * need not be drawn. coverOf grades one element, and uiCover walks back from the end of the list
 * until one covers.
 */
#include "platform/ui/OpaqueCover.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SceneView.h"

namespace rt {
namespace {

bool opaqueFill(const Graphic& graphic) {
    if (!graphic.enabled() || graphic.color.a < 1.0f) return false;
    if (dynamic_cast<const Panel*>(&graphic)) return true;
    const auto* image = dynamic_cast<const Image*>(&graphic);
    // A sprite may have see-through pixels, so an image counts only without one and completely
    // filled.
    return image && !image->sprite && image->fillAmount() >= 1.0f;
}

bool coversScreen(const Rect& rect, Vec2 screen) {
    return rect.min.x <= 0 && rect.min.y <= 0 && rect.max.x >= screen.x && rect.max.y >= screen.y;
}

enum class Cover { None, Opaque, World };

Cover coverOf(const UiElement& element, Vec2 screen) {
    if (!element.placement.shown() || !coversScreen(element.placement.rect, screen)) return Cover::None;
    const Button* button = element.object->getComponent<Button>();
    if (button && !button->interactable) return Cover::None;  // greyed out: see-through
    Cover cover = Cover::None;
    // An opaque graphic settles it at once; a SceneView is only remembered, since a later graphic
    // on the same object may still be opaque.
    for (const Graphic* graphic : element.object->getComponents<Graphic>()) {
        if (opaqueFill(*graphic)) return Cover::Opaque;
        if (graphic->enabled() && dynamic_cast<const SceneView*>(graphic)) cover = Cover::World;
    }
    return cover;
}

}  // namespace

UiCover uiCover(const std::vector<UiElement>& ui, Vec2 screen) {
    // Tests before it decrements, so the unsigned index reaches 0 without wrapping and an empty
    // list is skipped.
    for (size_t i = ui.size(); i-- > 0;) {
        const Cover cover = coverOf(ui[i], screen);
        if (cover != Cover::None) return {i, cover == Cover::Opaque};
    }
    return {};
}

bool uiCoversScreen(World& world) { return uiCover(collectUiElements(world), world.screenSize()).hidesWorld; }

}  // namespace rt

/*
 * Finds the button for a point by scanning the draw-ordered list from its end, so the topmost
 * element is met first. buttonAt lets the first touch-taking element under the point decide; only
 * if there is none does nearestInReach try the enlarged touch areas.
 */
#include "platform/ui/UiHitTest.h"

#include <algorithm>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace rt {
namespace {

constexpr float kTouchTargetDp = 48.0f;
constexpr float kDpPerInch = 160.0f;

bool takesTouches(const UiElement& e) {
    if (!e.placement.shown()) return false;
    if (e.object->getComponent<Button>()) return true;
    const auto graphics = e.object->getComponents<Graphic>();
    return std::any_of(graphics.begin(), graphics.end(), [](const Graphic* g) { return g->enabled(); });
}

Button* clickable(Button* button) { return button && button->whyNotClickable().empty() ? button : nullptr; }

Button* ownButton(const SceneObject& object) {
    // Stops at the first button found, clickable or not, so a disabled inner button does not hand
    // its touch to an outer one.
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (Button* button = at->getComponent<Button>()) return button;
    }
    return nullptr;
}

Rect touchArea(const Rect& drawn, float minimumSize) {
    // Each axis grows on its own: a 100 by 20 rectangle with a minimum of 48 becomes 100 by 48
    // about the same centre.
    const Vec2 half = glm::max(drawn.size(), Vec2(minimumSize)) * 0.5f;
    return {drawn.centre() - half, drawn.centre() + half};
}

// Clamping gives the rectangle's closest point to p, so the distance is 0 when p is inside.
float distanceTo(const Rect& rect, Vec2 p) { return glm::length(glm::clamp(p, rect.min, rect.max) - p); }

// The nearest clickable button whose touch area holds the point; the topmost of equals.
Button* nearestInReach(const std::vector<UiElement>& ui, Vec2 point, float minimumSize) {
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto e = ui.rbegin(); e != ui.rend(); ++e) {
        Button* button = clickable(e->object->getComponent<Button>());
        if (!button || !e->placement.shown()) continue;
        if (!touchArea(e->placement.rect, minimumSize).contains(point)) continue;
        const float distance = distanceTo(e->placement.rect, point);
        // Strictly less, so on a tie the button met first, the one drawn on top, is kept.
        if (distance < bestDistance) {
            best = button;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

Button* buttonAt(const std::vector<UiElement>& ui, Vec2 point, float minimumSize) {
    for (auto e = ui.rbegin(); e != ui.rend(); ++e) {
        // Returns even when the result is null: an element that blocks the touch must not fall
        // through to the nearby-button search.
        if (takesTouches(*e) && e->placement.rect.contains(point)) return clickable(ownButton(*e->object));
    }
    return nearestInReach(ui, point, minimumSize);
}

float minimumTouchPixels(float pixelsPerInch) {
    return pixelsPerInch > 0 ? kTouchTargetDp * pixelsPerInch / kDpPerInch : kTouchTargetDp;
}

}  // namespace rt

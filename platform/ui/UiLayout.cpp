#include "platform/ui/UiLayout.h"

#include <cmath>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace rt {
namespace {

constexpr float kHiddenScale = 0.01f;

Rect scaledAbout(const Rect& rect, Vec2 pivot, Vec2 scale) {
    // The pivot is a fraction of the rectangle and stays fixed: x from 0 to 100 with pivot 0.25
    // and scale 2 becomes -25 to 175.
    const Vec2 at = rect.min + pivot * rect.size();
    Rect out{at + (rect.min - at) * scale, at + (rect.max - at) * scale};
    if (scale.x < 0) std::swap(out.min.x, out.max.x);  // mirrored, still min below max
    if (scale.y < 0) std::swap(out.min.y, out.max.y);
    return out;
}

bool overReservedEdges(const SceneObject& root) {
    const Canvas* canvas = root.getComponent<Canvas>();
    return canvas && canvas->overReservedEdges;
}

float canvasScaleOf(const SceneObject& object, const UiPlacement& parent) {
    const Canvas* canvas = object.getComponent<Canvas>();
    if (!canvas || !canvas->scalesToScreen()) return parent.canvasScale;
    // Sized to the screen it is laid out on: beside the banner strips, that is what is left.
    const World& world = object.world();
    return canvas->scaleFactor(overReservedEdges(object) ? world.screenSize() : contentPlacement(world).rect.size());
}

}  // namespace

// Absolute values, so a mirrored object with a negative scale still counts as shown.
bool UiPlacement::shown() const { return std::abs(scale.x) >= kHiddenScale && std::abs(scale.y) >= kHiddenScale; }

UiPlacement screenPlacement(const World& world) { return {{{0, 0}, world.screenSize()}, {1, 1}}; }

UiPlacement contentPlacement(const World& world) {
    const Vec2 size = world.screenSize();
    const ScreenEdges edges = world.reservedEdges();
    return {{{0, edges.bottom * size.y}, {size.x, (1 - edges.top) * size.y}}, {1, 1}};
}

UiPlacement rootPlacement(const SceneObject& root) {
    return overReservedEdges(root) ? screenPlacement(root.world()) : contentPlacement(root.world());
}

UiPlacement placeChild(const UiPlacement& parent, const SceneObject& child) {
    // A Canvas that scales to the screen measures its own object's offsets too.
    const float canvasScale = canvasScaleOf(child, parent);
    Rect laidOut = parent.rect;
    Vec2 pivot{0.5f, 0.5f};
    if (const ScreenRect* layout = child.getComponent<ScreenRect>()) {
        const Rect& p = parent.rect;
        // Offsets are pixels of the parent's own size: a scaled parent scales them too.
        const Vec2 unit = parent.scale * canvasScale;
        laidOut = {p.min + layout->anchorMin * p.size() + layout->offsetMin * unit,
                   p.min + layout->anchorMax * p.size() + layout->offsetMax * unit};
        pivot = layout->pivot;
    }
    const Vec3& local = child.transform().localScale();
    const Vec2 scale{local.x, local.y};
    return {scaledAbout(laidOut, pivot, scale), parent.scale * scale, canvasScale};
}

UiPlacement placementOf(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return parent ? placeChild(placementOf(*parent), object) : placeChild(rootPlacement(object), object);
}

}  // namespace rt

#pragma once
// Where UI objects land on the screen. An object is laid out in its parent's rectangle by its
// ScreenRect (one without a ScreenRect fills its parent), then scaled by its local scale about its
// pivot. The scale carries down to the children, their pixel offsets included, so a panel at
// scale 0.0001 shrinks to a dot with everything in it, as the game hides its panels. Rotations
// are not applied to the UI. Under a Canvas with a reference resolution, offsets and font sizes
// are reference pixels, scaled to the screen by the Canvas's scale factor (Canvas.h).
//
// These functions are the one place rectangles are worked out: drawing (UiPass), hit-testing
// (UiHitTest) and the touch controls (TouchButtons) all take theirs from here.
#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

namespace rt {

class SceneObject;
class World;

struct UiPlacement {
    Rect rect;              // as drawn, screen pixels
    Vec2 scale{1, 1};       // the product of the local scales from the screen down to here
    float canvasScale = 1;  // the scale factor of the nearest Canvas with a reference resolution

    // Screen pixels per pixel of offset or font size set here.
    Vec2 pixelScale() const { return scale * canvasScale; }

    // Scaled below 1 % on an axis: neither drawn nor touched.
    bool shown() const;
};

// The whole screen, unscaled.
UiPlacement screenPlacement(const World& world);
// The screen but the strips a banner reserves (World::reservedEdges): where the UI is laid out.
UiPlacement contentPlacement(const World& world);
// The parent of a root object: the content area, or the whole screen for a tree whose Canvas is
// `overReservedEdges` (the ads' own screens).
UiPlacement rootPlacement(const SceneObject& root);
UiPlacement placeChild(const UiPlacement& parent, const SceneObject& child);
// Walks up to the screen; for one object. A pass over many lays each out from its parent's.
UiPlacement placementOf(const SceneObject& object);

}  // namespace rt

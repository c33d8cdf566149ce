#pragma once
// Puts a UI tree on a layer of its own: trees with a higher sorting order are drawn over lower
// ones (and take touches first) whatever the hierarchy, so an overlay kept across scene loads,
// which is made before the scene's own UI, can still cover it. Without a Canvas a tree is at 0.
//
// It also sizes the UI to the screen, as a phone's UI does. Anchors fit a layout to the screen's
// shape; a reference resolution fits it to the screen's size. With one, the offsets and font
// sizes from the Canvas's object down are pixels of the reference screen, drawn at
//   scale factor = the screen's shorter side / the reference's shorter side
// screen pixels each. The shorter side is the one a phone keeps when it turns, so a layout made
// for [1280, 720] is drawn 1.5 times as large at 1920 x 1080, at 2400 x 1080 and in portrait at
// 1080 x 1920 alike, and the anchors spread it over the width each has. Without a reference (the
// default, [0, 0]) they are screen pixels. The nearest Canvas with a reference decides.
//   { "class": "Canvas", "fields": { "referenceResolution": [1280, 720] } }
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

struct ReferenceResolution {
    Vec2 size{0, 0};  // pixels; [0, 0]: none (a scene file may give only both sides positive, or none)
};

class Canvas : public Component {
public:
    int sortingOrder = 0;
    ReferenceResolution referenceResolution;
    // Laid out on the whole screen, over the strips a banner reserves (the ads' own screens);
    // every other UI tree is laid out beside them. Set in code, not by scenes.
    bool overReservedEdges = false;

    bool scalesToScreen() const;
    // Screen pixels per reference pixel on a screen of this size; 1 without a reference.
    float scaleFactor(Vec2 screen) const;

    static void describe(ClassBuilder<Canvas>& c);
};

}  // namespace rt

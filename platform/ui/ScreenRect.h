#pragma once
// Where a UI element sits on the screen, laid out against its parent so that it fits any aspect
// ratio: each corner is anchored at a fraction of the parent rectangle (the nearest ancestor's,
// else the whole screen), then moved by a pixel offset (reference pixels under a Canvas that
// scales to the screen, Canvas.h). The object's local scale then shrinks or grows it about its
// pivot, and its children with it (UiLayout.h).
//   a 200 x 100 button 20 px from the bottom-right corner, whatever the screen size:
//   { "class": "ScreenRect", "fields": { "anchorMin": [1, 0], "anchorMax": [1, 0],
//                                        "offsetMin": [-220, 20], "offsetMax": [-20, 120] } }
// The defaults fill the parent.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

// Screen pixels, origin bottom-left. Holds its lower-left edges and not its upper-right ones, so
// that two rectangles that share an edge never both hold a point of it.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

class ScreenRect : public Component {
public:
    Vec2 anchorMin{0, 0};  // fractions of the parent rectangle
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};  // pixels added to the anchored corners (UiLayout.h says which pixels)
    Vec2 offsetMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};  // the point the local scale shrinks towards, as a fraction of the rectangle

    // As drawn: laid out, then scaled.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 point) const { return screenRect().contains(point); }

    static void describe(ClassBuilder<ScreenRect>& c);
};

}  // namespace rt

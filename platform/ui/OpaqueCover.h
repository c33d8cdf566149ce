#pragma once
// What the UI hides. A shown element whose rectangle covers the screen with an enabled panel (or
// an image with no sprite) of full opacity hides the 3D scene and every widget drawn before it;
// a shown SceneView over the screen hides the widgets before it but not the 3D scene. The last
// such element decides: the renderer draws the 3D scene only when the world shows, and the UI
// from that element on. A greyed-out button is see-through.
#include <cstddef>
#include <vector>

#include "platform/ui/UiElements.h"

namespace rt {

class World;

struct UiCover {
    size_t firstDrawn = 0;  // the elements before it are hidden
    bool hidesWorld = false;
};

UiCover uiCover(const std::vector<UiElement>& ui, Vec2 screen);
bool uiCoversScreen(World& world);

}  // namespace rt

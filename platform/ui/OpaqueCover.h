#pragma once
// Whether the UI hides the whole 3D scene: a shown, enabled panel (or an image with no sprite)
// of full opacity whose rectangle covers the screen. The renderer then draws no 3D at all, since
// none of it would be seen.
namespace rt {

class World;

bool uiCoversScreen(World& world);

}  // namespace rt

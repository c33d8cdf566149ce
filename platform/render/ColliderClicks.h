#pragma once
// Clicks on colliders: a finger coming down on the screen presses the nearest collider under it,
// seen from the main camera, and every active, enabled component of that collider's object gets
// onMouseDown. The pointer (UiPointerInput) sends here the presses that no button took.
#include "platform/math/Math.h"

namespace rt {

class World;

// False when there is no main camera or nothing under the point.
bool pressColliderAt(World& world, Vec2 screenPoint);

}  // namespace rt

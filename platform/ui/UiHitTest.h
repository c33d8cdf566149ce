#pragma once
// Which button a finger or the pointer presses.
//
// The topmost element drawn under the point decides: the button on it, or on its nearest
// ancestor (a label on a button), if that button can be clicked now. Anything else drawn there,
// a panel, a label, a greyed-out button, takes the touch itself, so nothing behind a popup is
// pressed. Only what is drawn takes touches: elements with an enabled panel, image or label, or
// with a button; switched-off objects and objects scaled out of sight are passed through.
//
// A point on no element goes to the nearest clickable button whose touch area holds it: its
// rectangle grown about its centre to at least `minimumSize` pixels each way. A small button
// is thus as easy to hit as a finger needs, without taking touches from anything drawn.
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiElements.h"

namespace rt {

class Button;

Button* buttonAt(const std::vector<UiElement>& ui, Vec2 point, float minimumSize);

// The smallest touch area: 48 dp, a dp being 1/160 inch (about 7.6 mm, the size phones design
// their touch targets to), at the display's density; 48 pixels when the density is unknown (0).
float minimumTouchPixels(float pixelsPerInch);

}  // namespace rt

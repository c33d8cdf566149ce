#pragma once
// The base of the UI elements drawn in a colour (text, images, panels), so the window build can
// draw them all in one pass.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

class Graphic : public Component {
public:
    Color color;
};

}  // namespace rt

#pragma once
// A backdrop that shows the 3D scene: over the whole screen it hides the widgets drawn before it
// (the panels left open under a menu) as an opaque panel would, but lets the world show through,
// as the main menu's live scene does. It draws nothing itself, and takes touches as a panel does.
#include "platform/ui/Graphic.h"

namespace rt {

class SceneView : public Graphic {
public:
    static void describe(ClassBuilder<SceneView>& c);
};

}  // namespace rt

#pragma once
// A plain UI rectangle with a background colour; groups the widgets among its children.
#include "platform/ui/Graphic.h"

namespace rt {

class Panel : public Graphic {
public:
    static void describe(ClassBuilder<Panel>& c);
};

}  // namespace rt

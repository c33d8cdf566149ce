#pragma once
// A text label.
#include <string>

#include "platform/ui/Graphic.h"

namespace rt {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;

    static void describe(ClassBuilder<Text>& c);
};

} // namespace rt

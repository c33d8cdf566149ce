#pragma once
// A text label: UTF-8 text, `fontSize` pixels to the em (scaled as offsets are, UiLayout.h), in
// the game's bundled font, wrapped at spaces to its rectangle's width and placed in it by
// `alignment`.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace rt {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void describe(ClassBuilder<Text>& c);
};

}  // namespace rt

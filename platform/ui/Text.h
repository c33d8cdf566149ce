#pragma once
// A text label: UTF-8 text, `fontSize` pixels to the em (scaled as offsets are, UiLayout.h), in
// `font` (the game's bundled font without one; titles take a display font), wrapped at spaces
// to its rectangle's width and placed in it by `alignment`.
#include <memory>
#include <string>

#include "platform/render/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace rt {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::shared_ptr<FontFace> font;

    static void describe(ClassBuilder<Text>& c);
};

}  // namespace rt

#pragma once
// Where a label's glyphs go: UTF-8 decoded (a broken byte reads as U+FFFD), lines broken at
// "\n" and wrapped at spaces to the rectangle's width (a word longer than the width keeps its
// own line and runs over), the block of lines placed in the rectangle by the alignment. Pens
// land on whole pixels at whole-pixel sizes, so unscaled text is crisp. Lines that do not fit
// the rectangle's height run over it, as words do.
#include <string>
#include <vector>

#include "platform/render/gl/Font.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiEnums.h"

namespace rt::gl {

struct PlacedGlyph {
    char32_t codepoint;
    Vec2 pen;  // on the baseline, screen pixels
};

std::u32string decodeUtf8(const std::string& text);

// The width of one line of text, kerning included.
float lineWidth(const Font& font, const std::u32string& line, int pixelSize);

std::vector<PlacedGlyph> layoutText(const Font& font, const std::string& text, int pixelSize, const Rect& rect,
                                    TextAnchor alignment);

}  // namespace rt::gl

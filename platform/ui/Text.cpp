/*
 * Registers Text and names the fields a scene file can set, including the colour inherited from
 * Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registration.h"

namespace rt {

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Graphic::color)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font);
}

RT_REGISTER_COMPONENT(Text)

}  // namespace rt

/*
 * Registers the image's scene-file fields and keeps its fill amount in range.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Registration.h"

namespace rt {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Graphic::color)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillMethod", &Image::fillMethod);
}

// Clamped on reading, because describe registers fillAmount_ itself, bypassing the setter.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

RT_REGISTER_COMPONENT(Image)

}  // namespace rt

#pragma once
// A sprite drawn in a colour (white without one), filled up to `fillAmount` by `fillMethod`
// (a progress bar, a countdown ring).
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace rt {

class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;

    // In [0, 1], whatever the scene file or the caller gave.
    float fillAmount() const;
    void setFillAmount(float amount) { fillAmount_ = amount; }

    static void describe(ClassBuilder<Image>& c);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace rt

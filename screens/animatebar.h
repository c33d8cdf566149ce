#pragma once
// A loading bar filled by the animation on its image's object: shows an interstitial ad when it
// starts, and near the end snaps the bar to full and stops the animation, so the bar rests full.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Image;
}

class animatebar : public rt::Component {
public:
    rt::Ref<rt::Image> _image;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<animatebar>& c);
};

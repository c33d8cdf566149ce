#pragma once
// Turns its object's image fully opaque half a second after it starts.
#include "platform/core/Component.h"

namespace rt {
class Image;
}

class cameraflash : public rt::Component {
public:
    rt::Ref<rt::Image> image;

    void start() override;
    rt::Routine wait();

    static void describe(rt::ClassBuilder<cameraflash>& c);
};

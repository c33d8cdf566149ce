#pragma once
// Marker left on some triggers by the level design: it holds a material and does nothing with it.
#include <memory>

#include "platform/core/Component.h"

namespace rt {
class Material;
}

class OnTriggerEnterMeterialRendder : public rt::Component {
public:
    std::shared_ptr<rt::Material> mat;

    static void describe(rt::ClassBuilder<OnTriggerEnterMeterialRendder>& c);
};

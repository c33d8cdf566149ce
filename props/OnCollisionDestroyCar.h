#pragma once
// A parked car swapped for wreckage when the vehicle hits it: the car goes and every wreckage
// template appears in its place.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rt {
class Template;
}

class OnCollisionDestroyCar : public rt::Component {
public:
    std::vector<std::shared_ptr<rt::Template>> InstanstiatingPoint;

    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ClassBuilder<OnCollisionDestroyCar>& c);

private:
    void swapForWreckage();
};

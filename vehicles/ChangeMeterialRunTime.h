#pragma once
// On a renderer of the gameplay bike or rider: gives it the material of the bike chosen for play
// ("BikeIs"). The material asset itself is used, shared with every other user.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rt {
class Material;
class Renderer;
}  // namespace rt

class ChangeMeterialRunTime : public rt::Component {
public:
    std::vector<std::shared_ptr<rt::Material>> mats;  // per bike 0 to 2
    rt::Ref<rt::Renderer> Rend;

    void start() override;

    static void describe(rt::ClassBuilder<ChangeMeterialRunTime>& c);
};

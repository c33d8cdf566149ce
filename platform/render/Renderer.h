#pragma once
// Draws its object with a material. The material is the shared asset: a change to it shows on
// every renderer that uses it. Switched off through Component::setEnabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace rt {

class Renderer : public Component {
public:
    std::shared_ptr<Material> material;

    static void describe(ClassBuilder<Renderer>& c);
};

}  // namespace rt

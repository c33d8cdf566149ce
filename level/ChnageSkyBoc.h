/*
 * Holds two skybox materials, of which start() puts at most one into the world's render settings.
 */
#pragma once
// Skybox by environment.
#include <memory>

#include "platform/core/Component.h"

namespace rt {
class Material;
}

class ChnageSkyBoc : public rt::Component {
public:
    std::shared_ptr<rt::Material> One;
    std::shared_ptr<rt::Material> Two;

    void start() override;
    static void describe(rt::ClassBuilder<ChnageSkyBoc>& c);
};

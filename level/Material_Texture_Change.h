#pragma once
// Main texture of two shared materials by environment; every user of the materials shows it.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rt {
class Material;
class Texture;
}  // namespace rt

class Material_Texture_Change : public rt::Component {
public:
    std::shared_ptr<rt::Material> m;
    std::shared_ptr<rt::Material> mm;
    std::vector<std::shared_ptr<rt::Texture>> t;  // [0] environment one, [1] environment two

    // Cross-scene: the texture index chosen (0 for "Env01", 1 for "Env02").
    static inline int c = 0;
    static inline int u = 0;
    static inline int v = 0;

    void start() override;
    static void describe(rt::ClassBuilder<Material_Texture_Change>& b);
};

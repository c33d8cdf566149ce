#pragma once
// Wind for particles: an acceleration of `strength` metres a second squared along its object's
// forward (+z) axis, felt by every particle of every particle system within `radius` of its
// object's position (everywhere when `radius` is 0 or less), while it is enabled on an active
// object. Turn the object to aim it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace rt {

class ParticleForceField : public Component {
public:
    float strength = 1.0f;
    float radius = 0.0f;

    void awake() override;

    // The acceleration it gives a particle at `worldPosition`.
    Vec3 accelerationAt(const Vec3& worldPosition) const;

    // The fields of `world` that act now, in the order they woke. Particle systems ask every
    // frame, so the fields keep a list of themselves instead of being searched for in the scene.
    // Into `out` (emptied first), so that a caller that keeps it allocates nothing each frame.
    static void actingIn(const World& world, std::vector<const ParticleForceField*>& out);

    static void describe(ClassBuilder<ParticleForceField>& c);

private:
    static std::vector<Ref<ParticleForceField>>& woken();
};

}  // namespace rt

#pragma once
// Wind for particles: an acceleration of `strength` metres a second squared along its object's
// forward (+z) axis, felt by every particle of every particle system within `radius` of its
// object's position (everywhere when `radius` is 0 or less), while it is enabled on an active
// object. Turn the object to aim it.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rt {

class ParticleForceField : public Component {
public:
    float strength = 1.0f;
    float radius = 0.0f;

    // The acceleration it gives a particle at `worldPosition`.
    Vec3 accelerationAt(const Vec3& worldPosition) const;

    static void describe(ClassBuilder<ParticleForceField>& c);
};

}  // namespace rt

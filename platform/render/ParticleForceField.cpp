#include "platform/render/ParticleForceField.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"

namespace rt {

void ParticleForceField::describe(ClassBuilder<ParticleForceField>& c) {
    c.field("strength", &ParticleForceField::strength).field("radius", &ParticleForceField::radius);
}

Vec3 ParticleForceField::accelerationAt(const Vec3& worldPosition) const {
    const Transform& t = transform();
    if (radius > 0.0f && glm::length(worldPosition - t.position()) > radius) return Vec3(0.0f);
    return t.forward() * strength;
}

RT_REGISTER_COMPONENT(ParticleForceField)

}  // namespace rt

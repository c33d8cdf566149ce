/*
 * Keeps one list, shared by all worlds, of the force fields that have woken, and picks from it
 * those acting in a given world. A field joins the list when it wakes and leaves it during a later
 * query, once its Ref has become empty.
 */
#include "platform/render/ParticleForceField.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace rt {

void ParticleForceField::describe(ClassBuilder<ParticleForceField>& c) {
    c.field("strength", &ParticleForceField::strength).field("radius", &ParticleForceField::radius);
}

void ParticleForceField::awake() { woken().push_back(this); }

std::vector<Ref<ParticleForceField>>& ParticleForceField::woken() {
    static std::vector<Ref<ParticleForceField>> fields;
    return fields;
}

void ParticleForceField::actingIn(const World& world, std::vector<const ParticleForceField*>& out) {
    // Empty refs go first, because the loop below dereferences every entry left.
    std::erase_if(woken(), [](const Ref<ParticleForceField>& field) { return !field; });
    out.clear();
    for (const Ref<ParticleForceField>& field : woken()) {
        if (&field->world() == &world && field->isActiveAndEnabled()) out.push_back(field.get());
    }
}

Vec3 ParticleForceField::accelerationAt(const Vec3& worldPosition) const {
    const Transform& t = transform();
    if (radius > 0.0f && glm::length(worldPosition - t.position()) > radius) return Vec3(0.0f);
    return t.forward() * strength;
}

RT_REGISTER_COMPONENT(ParticleForceField)

}  // namespace rt

#include "platform/physics/Collider.h"

#include "platform/core/Registration.h"

namespace rt {

void Collider::describe(ClassBuilder<Collider>& c) { c.field("isTrigger", &Collider::isTrigger); }

RT_REGISTER_COMPONENT(Collider)

} // namespace rt

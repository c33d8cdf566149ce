/*
 * Adds no fields of its own; only those shared by the joints are registered.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/core/Registration.h"
#include "platform/physics/RigidBody.h"

namespace rt {

void FixedJoint::describe(ClassBuilder<FixedJoint>& c) { describeBase(c); }

RT_REGISTER_COMPONENT(FixedJoint)

} // namespace rt

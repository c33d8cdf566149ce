/*
 * Registers the hinge's limit and motor settings by name and reads its current angle from the
 * physics backend.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Backend.h"

namespace rt {

// Asked of the backend at each call; no copy is kept here that could lag behind the simulation.
float HingeJoint::angle() const { return world().physics().backend().hingeAngle(*this); }

void HingeJoint::describe(ClassBuilder<HingeJoint>& c) {
    describeBase(c);
    c.field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorTargetVelocity", &HingeJoint::motorTargetVelocity)
        .field("motorForce", &HingeJoint::motorForce);
}

RT_REGISTER_COMPONENT(HingeJoint)

} // namespace rt

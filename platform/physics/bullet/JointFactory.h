#pragma once
// Bullet constraints for the joint components: making them, and applying the settings that may
// change at run time (limits, motor, drive).
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace rt {
class Joint;
}

namespace rt::bullet {

// The joint's frame in its own object's frame (origin at the scaled anchor).
btTransform jointFrame(const Joint& joint, const btVector3& objectScale);
// Frames are in the bodies' own frames; `b` may be Bullet's fixed body (the world).
std::unique_ptr<btTypedConstraint> makeConstraint(const Joint& joint, btRigidBody& a, btRigidBody& b,
                                                  const btTransform& frameA, const btTransform& frameB);
void applyJointSettings(const Joint& joint, btTypedConstraint& constraint, float stepSeconds);
// A hinge's angle in the convention of HingeJoint.h, in degrees.
float hingeAngle(btTypedConstraint& constraint);

} // namespace rt::bullet

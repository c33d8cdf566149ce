#pragma once
// Bullet constraints for the joint components: making them, and applying the settings that may
// change at run time (limits, motor, drive), read into one comparable value so that they are
// applied only when they changed.
#include <memory>
#include <variant>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rt {
class Joint;
}

namespace rt::bullet {

enum class JointKind { Fixed, Hinge, Configurable };

struct HingeSettings {
    bool useLimits = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;
    float motorImpulse = 0.0f;  // the motor's force over one step
    bool operator==(const HingeSettings&) const = default;
};

struct ConfigurableSettings {
    JointMotion motion[6] = {};  // x, y, z, angular x, y, z
    float linearLimit = 0.0f;
    float lowAngularXLimit = 0.0f;
    float highAngularXLimit = 0.0f;
    float angularYLimit = 0.0f;
    float angularZLimit = 0.0f;
    Vec3 targetPosition{0, 0, 0};
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    bool operator==(const ConfigurableSettings&) const = default;
};

// Empty for a fixed joint, which has none, and for a constraint not yet given any.
using JointSettings = std::variant<std::monostate, HingeSettings, ConfigurableSettings>;

JointKind kindOf(const Joint& joint);
// The joint's frame in its own object's frame (origin at the scaled anchor).
btTransform jointFrame(const Joint& joint, const btVector3& objectScale);
// Frames are in the bodies' own frames; `b` may be Bullet's fixed body (the world).
std::unique_ptr<btTypedConstraint> makeConstraint(JointKind kind, btRigidBody& a, btRigidBody& b,
                                                  const btTransform& frameA, const btTransform& frameB);
JointSettings settingsOf(const Joint& joint, JointKind kind, float stepSeconds);
// `constraint` was made for the kind of joint the settings were read from.
void applyJointSettings(const JointSettings& settings, btTypedConstraint& constraint);
// A hinge's angle in the convention of HingeJoint.h, in degrees.
float hingeAngle(btTypedConstraint& constraint);

}  // namespace rt::bullet

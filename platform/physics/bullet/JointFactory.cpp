/*
 * Turns joint components into Bullet constraints in separate stages, so that a constraint can
 * outlive many changes of settings. The kind found first decides which constraint is made, which
 * settings are read and which Bullet type the settings are later cast to, so one joint must keep
 * the same kind through all of them. Frames are fixed when the constraint is made; limits, motor
 * and drive come afterwards. Settings hold angles in degrees, and they become radians only when
 * written to Bullet. No state is kept here.
 */
#include "platform/physics/bullet/JointFactory.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/bullet/Convert.h"

namespace rt::bullet {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The test is on the squared length, so an axis shorter than about 1e-6, zero included, takes the
// fallback instead of being divided by a vanishing length.
btVector3 unitOr(const Vec3& v, const btVector3& fallback) {
    const btVector3 b = toBt(v);
    return b.length2() > 1e-12f ? b.normalized() : fallback;
}

// Columns x, y, z with x along `primary` and y as near `secondary` as x allows.
btMatrix3x3 basisFrom(const btVector3& primary, const btVector3& secondary) {
    // Taking away the part of `secondary` that lies along `primary` leaves the perpendicular rest:
    // (1,0,0) with (0.6,0.8,0) leaves (0,0.8,0), so y becomes (0,1,0) and z (0,0,1). Parallel axes
    // leave nothing, and then any perpendicular will do.
    btVector3 y = secondary - primary * primary.dot(secondary);
    if (y.length2() < 1e-8f) {
        btVector3 unused;
        btPlaneSpace1(primary, y, unused);
    }
    y.normalize();
    const btVector3 z = primary.cross(y);
    // The constructor takes its values row by row, so the axes are interleaved to end up as
    // columns.
    return btMatrix3x3(primary.x(), y.x(), z.x(), primary.y(), y.y(), z.y(), primary.z(), y.z(), z.z());
}

btMatrix3x3 jointBasis(const Joint& joint) {
    const btVector3 axis = unitOr(joint.axis, btVector3(1, 0, 0));
    if (const auto* configurable = dynamic_cast<const ConfigurableJoint*>(&joint)) {
        return basisFrom(axis, unitOr(configurable->secondaryAxis, btVector3(0, 1, 0)));
    }
    // A hinge turns about its frame's z axis.
    btVector3 x, y;
    // Gives x and y with x cross y equal to the axis, so the three form a proper rotation. For the
    // axis (1,0,0) they are (0,1,0) and (0,0,1).
    btPlaneSpace1(axis, x, y);
    return btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
}

void setMotionLimit(btGeneric6DofSpring2Constraint& c, int index, JointMotion motion, float low, float high) {
    // Equal bounds lock an axis. Indices 0 to 2 are distances and 3 to 5 are angles in radians.
    if (motion == JointMotion::Locked) c.setLimit(index, 0, 0);
    if (motion == JointMotion::Limited) c.setLimit(index, low, high);
    if (motion == JointMotion::Free) c.setLimit(index, 1, -1);  // low above high: free
}

ConfigurableSettings configurableSettings(const ConfigurableJoint& j) {
    // Values fill the struct by position, so their order must follow its fields. The place of a
    // motion in the array is also its axis index in Bullet.
    return {{j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion},
            j.linearLimit,
            j.lowAngularXLimit,
            j.highAngularXLimit,
            j.angularYLimit,
            j.angularZLimit,
            j.targetPosition,
            j.positionSpring,
            j.positionDamper};
}

HingeSettings hingeSettings(const HingeJoint& j, float stepSeconds) {
    // Bullet limits a hinge motor by impulse per step: a force of 100 over a step of 0.02 s gives
    // 2. A changed step length therefore counts as a changed setting.
    return {j.useLimits, j.minAngle, j.maxAngle, j.useMotor, j.motorTargetVelocity, j.motorForce * stepSeconds};
}

void applyConfigurable(const ConfigurableSettings& s, btGeneric6DofSpring2Constraint& c) {
    for (int i = 0; i < 3; ++i) {
        setMotionLimit(c, i, s.motion[i], -s.linearLimit, s.linearLimit);
        // A spring or a damper alone is enough to drive an axis; a locked axis is left to its
        // limit.
        const bool driven = s.motion[i] != JointMotion::Locked && (s.positionSpring > 0 || s.positionDamper > 0);
        c.enableSpring(i, driven);
        // Without `false` Bullet caps a stiff spring silently.
        c.setStiffness(i, s.positionSpring, false);
        c.setDamping(i, s.positionDamper, false);
        c.setEquilibriumPoint(i, s.targetPosition[i]);
    }
    // Only angular x has separate low and high bounds. The other two are symmetric, so a limit of
    // 45 allows -45 to 45 degrees.
    setMotionLimit(c, 3, s.motion[3], s.lowAngularXLimit * kDegToRad, s.highAngularXLimit * kDegToRad);
    setMotionLimit(c, 4, s.motion[4], -s.angularYLimit * kDegToRad, s.angularYLimit * kDegToRad);
    setMotionLimit(c, 5, s.motion[5], -s.angularZLimit * kDegToRad, s.angularZLimit * kDegToRad);
}

// Bullet's hinge angle is already HingeJoint's: the own body's turn relative to the connected
// one (the opposite of the connected body's turn relative to the own).
void applyHinge(const HingeSettings& s, btHingeConstraint& c) {
    if (s.useLimits) {
        c.setLimit(s.minAngle * kDegToRad, s.maxAngle * kDegToRad);
    } else {
        c.setLimit(1, -1);  // low above high: free
    }
    c.enableAngularMotor(s.useMotor, s.motorTargetVelocity * kDegToRad, s.motorImpulse);
}

}  // namespace

JointKind kindOf(const Joint& joint) {
    if (dynamic_cast<const HingeJoint*>(&joint)) return JointKind::Hinge;
    if (dynamic_cast<const ConfigurableJoint*>(&joint)) return JointKind::Configurable;
    // Any joint that is neither of the two types above is held rigidly.
    return JointKind::Fixed;
}

btTransform jointFrame(const Joint& joint, const btVector3& objectScale) {
    // The product is per component: an anchor (0,1,0) under scale (2,3,2) lies at (0,3,0). Scale
    // has to enter here because a Bullet transform carries only rotation and position.
    return btTransform(jointBasis(joint), objectScale * toBt(joint.anchor));
}

std::unique_ptr<btTypedConstraint> makeConstraint(JointKind kind, btRigidBody& a, btRigidBody& b,
                                                  const btTransform& frameA, const btTransform& frameB) {
    switch (kind) {
    case JointKind::Hinge: return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    case JointKind::Configurable: return std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    case JointKind::Fixed: break;
    }
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

JointSettings settingsOf(const Joint& joint, JointKind kind, float stepSeconds) {
    switch (kind) {
    case JointKind::Hinge: return hingeSettings(static_cast<const HingeJoint&>(joint), stepSeconds);
    case JointKind::Configurable: return configurableSettings(static_cast<const ConfigurableJoint&>(joint));
    case JointKind::Fixed: break;
    }
    // The empty value equals that of a new constraint, so a fixed joint never has settings to
    // apply.
    return {};
}

void applyJointSettings(const JointSettings& settings, btTypedConstraint& constraint) {
    // The alternative held picks the cast, which is unchecked.
    if (const auto* hinge = std::get_if<HingeSettings>(&settings)) {
        applyHinge(*hinge, static_cast<btHingeConstraint&>(constraint));
    } else if (const auto* configurable = std::get_if<ConfigurableSettings>(&settings)) {
        applyConfigurable(*configurable, static_cast<btGeneric6DofSpring2Constraint&>(constraint));
    }
}

float hingeAngle(btTypedConstraint& constraint) {
    // The constraint must be a hinge's, as the cast does not check it.
    return static_cast<btHingeConstraint&>(constraint).getHingeAngle() / kDegToRad;
}

}  // namespace rt::bullet

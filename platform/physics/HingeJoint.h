#pragma once
// A hinge: the bodies turn about `axis` through `anchor`. Angles are the own body's turn about the
// axis (positive by the same rule as a rotation about that axis) relative to the connected body,
// zero where the joint was made. Limits and motor may be changed at run time.
#include "platform/physics/Joint.h"

namespace rt {

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = 0.0f;  // degrees
    float maxAngle = 0.0f;  // degrees
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;  // degrees per second
    float motorForce = 0.0f;           // the largest torque the motor applies, N·m

    // The current angle in degrees; 0 while the joint is not made.
    float angle() const;
    static void describe(ClassBuilder<HingeJoint>& c);
};

} // namespace rt

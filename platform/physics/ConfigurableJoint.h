#pragma once
// A joint with each of its six axes locked, limited or free. The joint's frame has x along `axis`
// and y along `secondaryAxis` (own object space). The position drive pulls the connected anchor
// to `targetPosition` (joint frame, from the own anchor) with a spring of `positionSpring` N/m
// and a damper of `positionDamper` N·s/m on every axis that is not locked; the target, the drive
// and the limits may be changed at run time.
#include "platform/physics/Joint.h"

namespace rt {

enum class JointMotion { Locked, Limited, Free };

class ConfigurableJoint : public Joint {
public:
    Vec3 secondaryAxis{0, 1, 0};
    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    float linearLimit = 0.0f;        // metres each way, for the limited position axes
    float lowAngularXLimit = 0.0f;   // degrees
    float highAngularXLimit = 0.0f;  // degrees
    float angularYLimit = 0.0f;      // degrees each way (under 90)
    float angularZLimit = 0.0f;      // degrees each way
    Vec3 targetPosition{0, 0, 0};
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;

    static void describe(ClassBuilder<ConfigurableJoint>& c);
};

} // namespace rt

#pragma once
// The rider's upper body, drawn leaning with the lean input: the object it sits on (a mesh with
// no collider, under the torso) turns about z by up to `mostDegrees`, as far as the hips' target
// has slid from the middle towards the bike's lean-back or lean-forward target. It only draws:
// the rider's bodies and joints ride as they are.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Motorcycle_Controller;

class RiderLean : public rt::Component {
public:
    float mostDegrees = 25.0f;  // at the lean-back target; forward the other way

    void start() override;
    void lateUpdate() override;
    static void describe(rt::ClassBuilder<RiderLean>& c);

    // How far the hips' target has slid: 1 at the lean-back target, -1 at the lean-forward one.
    static float leanShare(const Motorcycle_Controller& bike);

private:
    rt::Ref<Motorcycle_Controller> bike_;
};

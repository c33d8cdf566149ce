#pragma once
// The level's progress slider: how far the ridden vehicle (the object tagged "Body") has come from
// the start marker towards the finish, measured along the line between them (0 at the start, 1 at
// the finish, held between). A bike respawned at a checkpoint is followed on.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace rt {
class Slider;
}

class CalCulateDis : public rt::Component {
public:
    rt::Ref<rt::SceneObject> StartPos;
    rt::Ref<rt::SceneObject> EndPos;
    float maxdist = 0.0f;     // the start-finish distance taken as 100 %
    float currentdis = 0.0f;  // from the vehicle to the finish
    float KnobPos = 0.0f;
    rt::Ref<rt::Slider> mainslider;

    void update() override { CalculateDisTFo(); }
    void CalculateDisTFo();
    // The fraction of the way from `start` to `finish` that `at` has come, between 0 and 1.
    static float along(const rt::Vec3& start, const rt::Vec3& finish, const rt::Vec3& at);

    static void describe(rt::ClassBuilder<CalCulateDis>& c);

private:
    rt::Ref<rt::SceneObject> rider_;
};

#pragma once
// A progress slider that fills with time: the start marker creeps towards the finish at 0.5 units
// a second and the slider shows how much of the start-finish distance it has covered.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Slider;
}

class CalCulateDis : public rt::Component {
public:
    rt::Ref<rt::SceneObject> StartPos;
    rt::Ref<rt::SceneObject> EndPos;
    float maxdist = 0.0f;  // the start-finish distance taken as 100 %
    float currentdis = 0.0f;
    float KnobPos = 0.0f;
    rt::Ref<rt::Slider> mainslider;

    void start() override;
    void update() override { CalculateDisTFo(); }
    void CalculateDisTFo();

    static void describe(rt::ClassBuilder<CalCulateDis>& c);
};

#pragma once
// The chase camera: stays `distance` behind and `height` above the followed object, turns
// smoothly to the object's heading plus `thisangle` and always looks at it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "vehicles/VehicleFollower.h"

class SmoothFollow : public rt::Component, public VehicleFollower {
public:
    rt::Ref<rt::SceneObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float thisangle = 28.0f;
    std::vector<rt::Ref<rt::SceneObject>> Cars;

    void start() override;
    void lateUpdate() override;
    void TakeTarget();
    void follow(rt::SceneObject& object) override { target = &object; }

    static void describe(rt::ClassBuilder<SmoothFollow>& c);

private:
    void FunctionIncreseHightDistance();
};

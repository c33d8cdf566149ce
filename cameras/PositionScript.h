#pragma once
// Keeps its object level with the vehicle body along x, at a fixed height and depth.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class PositionScript : public rt::Component {
public:
    rt::Ref<rt::SceneObject> Body;
    float NewPos = 0.0f;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<PositionScript>& c);
};

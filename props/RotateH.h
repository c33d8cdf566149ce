#pragma once
// An arm turned about its y axis while keys are held, without limits: `KeyAB` with `KeyFOR`
// turns it forward, `KeyAB` with `KeyBAK` back. The arm is held at the angle every frame.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCode.h"

class RotateH : public rt::Component {
public:
    rt::KeyCode KeyFOR = rt::KeyCode::None;
    rt::KeyCode KeyAB = rt::KeyCode::None;
    rt::KeyCode KeyBAK = rt::KeyCode::None;
    rt::Ref<rt::SceneObject> arm;
    float armSpeed = 0.0f;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<RotateH>& c);

private:
    rt::Vec3 armRot{0.0f};
};

#pragma once
// An arm carrying a plate that stays level while the arm turns: the first key set turns the arm
// about z within its limits and the plate the other way, the second turns the plate alone
// within its limits. A step that would leave the limits is not taken at all.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCode.h"

class RotateH_2 : public rt::Component {
public:
    rt::KeyCode KeyFOR1 = rt::KeyCode::None;
    rt::KeyCode KeyAB1 = rt::KeyCode::None;
    rt::KeyCode KeyBAK1 = rt::KeyCode::None;
    rt::KeyCode KeyFOR2 = rt::KeyCode::None;
    rt::KeyCode KeyAB2 = rt::KeyCode::None;
    rt::KeyCode KeyBAK2 = rt::KeyCode::None;
    rt::Ref<rt::SceneObject> arm;
    rt::Ref<rt::SceneObject> plate;
    float armSpeed = 0.0f;
    float plateSpeed = 0.0f;
    float minArmAngle = 0.0f;
    float maxArmAngle = 0.0f;
    float minPlateAngle = 0.0f;
    float maxPlateAngle = 0.0f;

    void start() override;
    void update() override;

    static void describe(rt::ClassBuilder<RotateH_2>& c);

private:
    // The signed step the held keys ask for, when it keeps `angle` within [low, high]; else 0.
    float stepWithin(rt::KeyCode ab, rt::KeyCode forward, rt::KeyCode back, float step, float angle, float low,
                     float high) const;

    rt::Vec3 armRot{0.0f};
    rt::Vec3 plateRot{0.0f};
};

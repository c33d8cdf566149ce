#pragma once
// Keeps its object facing `m_TargetOffset`, world up as up, after every frame.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class CameraTarget : public rt::Component {
public:
    rt::Ref<rt::SceneObject> m_TargetOffset;

    void lateUpdate() override;

    static void describe(rt::ClassBuilder<CameraTarget>& c);
};

#pragma once
// Widens the camera's field of view with the height difference between two objects.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

class IncreaseFieldView : public rt::Component {
public:
    rt::Ref<rt::Camera> Cam;
    std::vector<rt::Ref<rt::SceneObject>> Target;
    float MinZoom = 45.0f;

    void start() override;
    void lateUpdate() override;

    static void describe(rt::ClassBuilder<IncreaseFieldView>& c);
};

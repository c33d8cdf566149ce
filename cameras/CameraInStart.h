#pragma once
// The intro pan: the camera glides from where it starts to `farLeft` over about `camPanDuration`
// seconds, looking at `DummyTosee` all the way, then stays where it stopped.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

class CameraInStart : public rt::Component {
public:
    float camPanDuration = 0.0f;
    rt::Ref<rt::SceneObject> farLeft;
    rt::Ref<rt::SceneObject> DummyTosee;

    void start() override;
    rt::Routine LerpToPosition(float lerpSpeed, rt::Vec3 newPosition, bool useRelativeSpeed);

    static void describe(rt::ClassBuilder<CameraInStart>& c);
};

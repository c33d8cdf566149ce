#pragma once
// Links itself to the orbit camera: its own `cm`, else the one on the object named
// "Camera-4-Orbit"; without either it switches itself off.
#include "cameras/CameraMove.h"
#include "platform/core/Component.h"

class DragCamera : public rt::Component {
public:
    rt::Ref<CameraMove> cm;

    void start() override;

    static void describe(rt::ClassBuilder<DragCamera>& c);

private:
    rt::Routine FindOrbit();
};

#include "cameras/DragCamera.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void DragCamera::describe(rt::ClassBuilder<DragCamera>& c) { c.field("cm", &DragCamera::cm); }

void DragCamera::start() { startRoutine(FindOrbit()); }

// Waits out the first frame so that every object of the scene is up before the lookup.
rt::Routine DragCamera::FindOrbit() {
    co_await rt::EndOfFrame{};
    if (!cm) {
        if (rt::SceneObject* orbit = world().find("Camera-4-Orbit")) cm = orbit->getComponent<CameraMove>();
    }
    if (!cm) setEnabled(false);
}

RT_REGISTER_COMPONENT(DragCamera)

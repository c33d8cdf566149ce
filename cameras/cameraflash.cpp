/*
 * Finds the image before starting the routine, which changes only its alpha and does nothing if
 * the object has no image.
 */
#include "cameras/cameraflash.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void cameraflash::describe(rt::ClassBuilder<cameraflash>& c) { c.routine("wait", &cameraflash::wait); }

void cameraflash::start() {
    image = object().getComponent<rt::Image>();
    startRoutine("wait");
}

rt::Routine cameraflash::wait() {
    co_await rt::WaitSeconds{0.5f};
    if (image) image->color.a = 1.0f;
}

RT_REGISTER_COMPONENT(cameraflash)

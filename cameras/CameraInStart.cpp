#include "cameras/CameraInStart.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

void CameraInStart::describe(rt::ClassBuilder<CameraInStart>& c) {
    c.field("camPanDuration", &CameraInStart::camPanDuration)
        .field("farLeft", &CameraInStart::farLeft)
        .field("DummyTosee", &CameraInStart::DummyTosee);
}

void CameraInStart::start() {
    if (!farLeft) return;  // no destination: the camera stays where the scene put it
    startRoutine(LerpToPosition(camPanDuration, farLeft->transform().position(), true), "LerpToPosition");
}

rt::Routine CameraInStart::LerpToPosition(float lerpSpeed, rt::Vec3 newPosition, bool useRelativeSpeed) {
    const rt::Time& time = world().time();
    // The relative speed is the camera's x offset from the destination over that same offset,
    // which is 1 wherever it has a value; a camera already at the destination's x takes the
    // same one-frame step rather than a 0/0 that would leave it no position at all.
    if (useRelativeSpeed) lerpSpeed += time.deltaTime;
    const rt::Vec3 from = transform().position();
    float t = 0.0f;
    while (t < 1.0f) {
        t += time.deltaTime * (time.timeScale / lerpSpeed);
        transform().setPosition(rt::lerp(from, newPosition, t));  // t is clamped to 1
        if (DummyTosee) transform().lookAt(DummyTosee->transform().position());
        co_await rt::NextFrame{};
    }
}

RT_REGISTER_COMPONENT(CameraInStart)

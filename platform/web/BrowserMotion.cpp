#include "platform/web/BrowserMotion.h"

#include <emscripten/emscripten.h>

#include "platform/window/SdlInput.h"

namespace {

// The latest motion reading the page kept (m/s², device axes), once: 1 when there was a new one.
EM_JS(int, takeMotionReading, (float* out), {
    const motion = Module.stuntgameMotion;
    if (!motion || !motion.fresh) return 0;
    motion.fresh = false;
    HEAPF32[(out >> 2) + 0] = motion.x;
    HEAPF32[(out >> 2) + 1] = motion.y;
    HEAPF32[(out >> 2) + 2] = motion.z;
    return 1;
});

EM_JS(int, screenAngle, (), {
    const angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
    return ((angle % 360) + 360) % 360;
});

}  // namespace

namespace rt::web {

ScreenOrientation orientationFromAngle(int degrees) {
    switch (degrees) {
    case 0: return ScreenOrientation::Portrait;
    case 180: return ScreenOrientation::PortraitUpsideDown;
    case 270: return ScreenOrientation::LandscapeRight;  // turned clockwise
    default: return ScreenOrientation::LandscapeLeft;    // turned anticlockwise, the usual landscape
    }
}

void BrowserMotion::poll(InputReport& report) {
    float reading[3];
    if (takeMotionReading(reading)) report.acceleration = accelerationInG(reading);
    const int angle = screenAngle();
    if (angle == lastAngle_) return;
    lastAngle_ = angle;
    report.orientation = orientationFromAngle(angle);
}

}  // namespace rt::web

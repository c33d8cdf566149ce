#pragma once
// The browser's tilt and screen orientation as an input source. The page listens to the device's
// motion events (asking the player's permission first where the browser wants that) and to the
// screen's orientation; each poll hands over the latest of both, if they changed. Motion comes
// in m/s² as the push against gravity, as SDL's sensors give it, and is turned to the game's
// convention the same way (accelerationInG: g, the pull of gravity).
#include "platform/input/InputSource.h"

namespace rt::web {

// The screen's angle from the device's natural orientation (screen.orientation.angle: 0, 90,
// 180, 270; the page gives -90 as 270) as the game's orientation.
ScreenOrientation orientationFromAngle(int degrees);

class BrowserMotion : public InputSource {
public:
    void poll(InputReport& report) override;

private:
    int lastAngle_ = -1;
};

}  // namespace rt::web

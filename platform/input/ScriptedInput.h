#pragma once
// An input source fed by code: the automation driver and tests. What is fed between two frames
// shows from the next frame's sample on.
#include <string>

#include "platform/input/InputSource.h"

namespace rt {

class ScriptedInput : public InputSource {
public:
    void key(KeyCode key, bool down) { pending_.keys.push_back({key, down}); }
    void touch(int fingerId, TouchPhase phase, Vec2 position) {
        pending_.touches.push_back({fingerId, phase, position});
    }
    void setAxis(const std::string& name, float value) { pending_.axes[name] = value; }
    void setAcceleration(Vec3 g) { pending_.acceleration = g; }
    void setAccelerometer(bool present) { pending_.accelerometer = present; }
    void setOrientation(ScreenOrientation orientation) { pending_.orientation = orientation; }
    void moveMouse(Vec2 position) { pending_.mousePosition = position; }
    void setMouseButton(int button, bool held);
    void scroll(float delta) { pending_.mouseScroll += delta; }

    void poll(InputReport& report) override;

private:
    InputReport pending_;
    unsigned mouseButtons_ = 0;
};

}  // namespace rt

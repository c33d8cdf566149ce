#pragma once
// The player's input as the game reads it: touches, keys, virtual axes, the accelerometer, the
// screen orientation and the pointer. Sampled once at the start of every frame; between samples
// nothing changes, so every component of a frame reads the same state.
//
//   if (world().input().getKeyDown(rt::KeyCode::Space)) jump();
//   const float steer = world().input().getAxisRaw("Horizontal");
//
// Screen positions are pixels with the origin at the bottom left of `World::screenSize()`.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/input/KeyTracker.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchTracker.h"

namespace rt {

class Input : public WorldSystem {
public:
    Input();

    // Off: only one finger at a time is reported; others that come down meanwhile are ignored.
    bool multiTouchEnabled = true;

    const std::vector<Touch>& touches() const { return touches_.touches(); }
    int touchCount() const { return static_cast<int>(touches_.touches().size()); }

    // In g, in the device's frame; a phone lying flat on its back reads (0, 0, -1).
    Vec3 acceleration() const { return acceleration_; }
    // Whether a real accelerometer reads the tilt (a desktop's keys may stand in for one).
    bool hasAccelerometer() const { return accelerometer_; }
    ScreenOrientation orientation() const { return orientation_; }

    bool getKey(KeyCode key) const { return keys_.held(key); }
    bool getKeyDown(KeyCode key) const { return keys_.wentDown(key); }
    bool getKeyUp(KeyCode key) const { return keys_.wentUp(key); }

    // "Horizontal" and "Vertical": -1, 0 or 1 from keys, or a game controller's value where that
    // is larger, plus the on-screen controls and scripted values, clamped to [-1, 1]. "Mouse X"
    // and "Mouse Y": pixels moved since the last frame. Any other name reads 0.
    float getAxisRaw(const std::string& name) const;
    // Whether `name` is one of the axes that keys, on-screen controls and scripts set.
    static bool isVirtualAxis(const std::string& name);

    Vec2 mousePosition() const { return mousePosition_; }
    float mouseScrollDelta() const { return mouseScroll_; }
    bool getMouseButton(int button) const;

    // The source scripts and tests feed; always polled, before the other sources.
    ScriptedInput& scripted() { return scripted_; }
    void addSource(InputSource& source) { sources_.push_back(&source); }
    void removeSource(InputSource& source);

    // Sees every frame's report from all sources before it is applied (the replay recorder).
    std::function<void(const InputReport&)> reportTap;

    // Overlays whose buttons feed keys and axes (registered by TouchControls while awake).
    void addTouchControls(TouchControls& controls) { touchControls_.push_back(&controls); }
    void removeTouchControls(TouchControls& controls);

    void sample();
    void sampleInput() override { sample(); }

private:
    const TouchControlOutput& heldByTouchControls();
    void samplePointer(const InputReport& report);
    void updateAxes(const AxisValues& touchAxes);

    ScriptedInput scripted_;
    std::vector<InputSource*> sources_;
    std::vector<TouchControls*> touchControls_;

    InputReport report_;       // this frame's news from all sources, filled again every frame
    TouchControlOutput held_;  // what the on-screen controls hold this frame, filled again every frame
    TouchTracker touches_;
    KeyTracker keys_;
    AxisValues scriptedAxes_;
    AxisValues controllerAxes_;
    AxisValues axes_;
    Vec3 acceleration_{0, 0, -1};
    bool accelerometer_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    float mouseScroll_ = 0.0f;
    unsigned mouseButtons_ = 0;
};

}  // namespace rt

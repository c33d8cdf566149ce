#pragma once
// The garage's orbit camera: one finger turns the view around `target` and tilts it within
// [`yMinLimit`, `yMaxLimit`], two fingers pinch it closer or farther, the scroll wheel zooms
// within [`minDistance`, `maxDistance`]. With `isGarage` clear it circles the object tagged
// "Player" instead of the configured target.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchTracker.h"

class CameraMove : public rt::Component {
public:
    rt::Ref<rt::SceneObject> target;
    float distance = 1.5f;
    int32_t cameraSpeed = 5;  // interpolation factor, clamped to [0, 1]: 1 or more places the camera exactly
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.0f;  // 0 turns the pinch off
    int32_t yMinLimit = 10;
    int32_t yMaxLimit = 80;
    int32_t xLimMin = -90;  // the horizontal angle is never limited; kept for the scene files
    int32_t xLimMax = 140;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15.0f;
    float yOffset = 0.0f;

    void start() override;
    void update() override;

    // One wrap each way (not a loop), then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    static void describe(rt::ClassBuilder<CameraMove>& c);

private:
    rt::Routine StartOrbit();
    void zoomByScroll();
    void turnByFinger();
    void pinch();
    void turnByPointer();
    void place();

    float lastDist = 0.0f;
    float curDist = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    rt::Touch touch{};
};

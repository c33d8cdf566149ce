/*
 * Holds the view as two angles and a distance, which the input steps of each frame change in turn
 * and place() makes into a position and rotation. The tilt is clamped after both turning steps, so
 * place() sees it within the limits. Input is ignored until dragging is allowed, a target is set
 * and the object has a camera.
 */
#include "cameras/CameraMove.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace {
// Turns finger pixels into degrees together with the speeds.
constexpr float kDegreesPerPixel = 0.02f;
}  // namespace

void CameraMove::describe(rt::ClassBuilder<CameraMove>& c) {
    using M = CameraMove;
    c.field("target", &M::target)
        .field("distance", &M::distance)
        .field("cameraSpeed", &M::cameraSpeed)
        .field("xSpeed", &M::xSpeed)
        .field("ySpeed", &M::ySpeed)
        .field("pinchSpeed", &M::pinchSpeed)
        .field("yMinLimit", &M::yMinLimit)
        .field("yMaxLimit", &M::yMaxLimit)
        .field("xLimMin", &M::xLimMin)
        .field("xLimMax", &M::xLimMax)
        .field("minDistance", &M::minDistance)
        .field("maxDistance", &M::maxDistance)
        .field("canDrag", &M::canDrag)
        .field("isGarage", &M::isGarage)
        .field("newXValue", &M::newXValue)
        .field("yOffset", &M::yOffset);
}

float CameraMove::ClampAngle(float angle, float min, float max) {
    // With limits 10 and 80, an angle of 400 becomes 40 and stays, while -370 becomes -10 and is
    // raised to 10.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return rt::clamp(angle, min, max);
}

void CameraMove::start() { startRoutine(StartOrbit()); }

// The wait lets the scene place the vehicle before the camera takes it as its target.
rt::Routine CameraMove::StartOrbit() {
    const rt::Vec3 angles = transform().eulerAngles();
    // The names are crossed: x holds the turn about the y axis and y the tilt about the x axis.
    // place() hands them back in that order.
    x = angles.y;
    y = angles.x;
    // place() sets the rotation itself, so physics must not turn the body as well.
    if (rt::RigidBody* body = object().getComponent<rt::RigidBody>()) body->setFreezeRotation(true);
    co_await rt::WaitSeconds{0.3f};
    if (!isGarage) target = world().findWithTag("Player");
    // Replaces the heading read before the wait, along with any turning done during it.
    x = newXValue;
}

void CameraMove::update() {
    if (!canDrag || !target || !object().getComponent<rt::Camera>()) return;
    zoomByScroll();
    turnByFinger();
    pinch();
    turnByPointer();
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    place();
}

void CameraMove::zoomByScroll() {
    // The step grows with the distance: a scroll of 0.1 at distance 1 gives 1.1 before clamping.
    distance = rt::clamp(distance + world().input().mouseScrollDelta() * distance, minDistance, maxDistance);
}

void CameraMove::turnByFinger() {
    const rt::Input& input = world().input();
    // The count is tested first, so the first touch is read only when there is one.
    if (input.touchCount() != 1 || input.touches()[0].phase != rt::TouchPhase::Moved) return;
    touch = input.touches()[0];
    // At the default xSpeed of 175, a 10-pixel move turns the view by 10 * 175 * 0.02 = 35
    // degrees.
    x += touch.deltaPosition.x * xSpeed * kDegreesPerPixel;
    y -= touch.deltaPosition.y * ySpeed * kDegreesPerPixel;
}

// Left unclamped here: the scroll step of the next frame brings the distance back into range.
void CameraMove::pinch() {
    const rt::Input& input = world().input();
    if (input.touchCount() < 2) return;
    const rt::Touch& first = input.touches()[0];
    const rt::Touch& second = input.touches()[1];
    if (first.phase != rt::TouchPhase::Moved && second.phase != rt::TouchPhase::Moved) return;
    curDist = glm::distance(first.position, second.position);
    // Only the size of the step; the sign comes from whether the gap between the fingers grew.
    // Deltas of (3, 0) and (-3, 0) with pinchSpeed 1 give 6 / 10 = 0.6.
    const float change = glm::distance(first.deltaPosition, second.deltaPosition) * pinchSpeed / 10.0f;
    distance += curDist > lastDist ? change : -change;
    lastDist = curDist;
}

void CameraMove::turnByPointer() {
    const rt::Input& input = world().input();
    if (input.touchCount() != 2) return;
    x += input.getAxisRaw("Mouse X") * xSpeed * kDegreesPerPixel;
    y -= input.getAxisRaw("Mouse Y") * ySpeed * kDegreesPerPixel;
}

void CameraMove::place() {
    const rt::Quat orientation = rt::fromEuler(rt::Vec3(y, x, 0.0f));
    const rt::Vec3 centre = target->transform().position() + rt::Vec3(0.0f, yOffset, 0.0f);
    // Backing off along the view's own forward axis keeps the centre in the middle of the picture,
    // since the camera gets the same orientation.
    const rt::Vec3 desired = orientation * rt::Vec3(0.0f, 0.0f, -distance) + centre;
    transform().setPosition(rt::lerp(transform().position(), desired, rt::clamp01(static_cast<float>(cameraSpeed))));
    transform().setRotation(orientation);
}

RT_REGISTER_COMPONENT(CameraMove)

#include "props/Pendulum.h"

#include <cmath>
#include <numbers>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {

// Into [-180, 180], so that the ends of a swing placed near 180 degrees stay either side of it.
float wrapHalfTurn(float degrees) {
    if (degrees > 180.0f) return degrees - 360.0f;
    if (degrees < -180.0f) return degrees + 360.0f;
    return degrees;
}

// The rotation with its z Euler angle turned by `degrees`, x and y as they are.
rt::Quat withRoll(const rt::Vec3& euler, float degrees) {
    return rt::fromEuler({euler.x, euler.y, wrapHalfTurn(euler.z + degrees)});
}

// A straight blend of two rotations, normalised, the shorter way round.
rt::Quat blend(const rt::Quat& a, const rt::Quat& b, float t) {
    const rt::Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

}  // namespace

void Pendulum::describe(rt::ClassBuilder<Pendulum>& c) {
    c.field("angle", &Pendulum::angle).field("speed", &Pendulum::speed);
    c.method("resetTimer", &Pendulum::resetTimer);
}

void Pendulum::start() {
    const rt::Vec3 euler = transform().eulerAngles();
    qStart = withRoll(euler, angle);
    qEnd = withRoll(euler, -angle);
}

void Pendulum::fixedUpdate() {
    startTime += world().time().deltaTime;
    const float factor = (std::sin(startTime * speed + std::numbers::pi_v<float> / 2.0f) + 1.0f) / 2.0f;
    transform().setRotation(blend(qStart, qEnd, factor));
}

void Pendulum::resetTimer() { startTime = 0.0f; }

RT_REGISTER_COMPONENT(Pendulum)

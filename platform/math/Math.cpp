#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

Quat fromEuler(const Vec3& degrees) {
    return angleAxis(degrees.y, axis::up) * angleAxis(degrees.x, axis::right) * angleAxis(degrees.z, axis::forward);
}

Vec3 toEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; m[col][row] in glm. The pitch comes from atan2, not asin, and the yaw
    // from the roll-corrected first and last rows, so that near a vertical pitch (where the
    // yaw and roll terms shrink with cos x) the angles still describe the same rotation.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosX = std::hypot(m[0][1], m[1][1]);
    const float x = std::atan2(-m[2][1], cosX);
    const float z = cosX < 1e-5f ? 0.0f : std::atan2(m[0][1], m[1][1]);  // vertical: fold the roll into the yaw
    const float cz = std::cos(z), sz = std::sin(z);
    const float y = std::atan2(m[1][2] * sz - m[0][2] * cz, m[0][0] * cz - m[1][0] * sz);
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return identityRotation();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {  // up parallel to forward: any perpendicular right will do
        r = glm::cross(std::fabs(f.y) < 0.99f ? axis::up : axis::forward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    return w >= 360.0f ? 0.0f : w;
}

float deltaAngle(float a, float b) {
    float d = wrapDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }
int clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }
float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

bool approximatelyEqual(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace rt

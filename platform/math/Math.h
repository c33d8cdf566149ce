#pragma once
// Math with the game's conventions: y up, x right, z forward (left-handed frame); Euler angles in
// degrees applied about z, then x, then y, read back each in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline Quat identityRotation() { return Quat(1, 0, 0, 0); }

// Rotation from Euler degrees (z applied first, then x, then y).
Quat fromEuler(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& rotation);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);
// Spherical blend, shorter way round; t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

// Wraps an angle into [0, 360).
float wrapDegrees(float degrees);
// Shortest signed difference b - a in (-180, 180].
float deltaAngle(float a, float b);
// Interpolates angles the shorter way round; t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

float clamp(float value, float low, float high);
int clamp(int value, int low, int high);
float clamp01(float value);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float moveTowards(float current, float target, float maxDelta);
// Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
int roundToInt(float value);
bool approximatelyEqual(float a, float b);

}  // namespace rt

#pragma once
// The game's maths conventions on top of glm: Y up, +Z forward, +X right. A yaw of 0
// faces +Z and 90 faces +X. Euler angles (degrees) apply Z, then X, then Y, about the
// world axes, so Euler(x, y, z) == Ry(y) * Rx(x) * Rz(z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kRight{1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

// Euler angles of a rotation, each in [0, 360), inverse of Euler().
Vector3 ToEuler(const Quaternion& q);

// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

// Smallest angle between two vectors, degrees in [0, 180].
float Angle(const Vector3& a, const Vector3& b);
// Signed angle from a to b about `axis`, degrees in (-180, 180].
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
// Angle between two rotations, degrees.
float Angle(const Quaternion& a, const Quaternion& b);

// Direction of a yaw in degrees: (sin t, 0, cos t).
inline Vector3 YawDirection(float degrees) {
  return {std::sin(degrees * kDeg2Rad), 0.0f, std::cos(degrees * kDeg2Rad)};
}

// Moves `current` towards `target` by at most `maxDelta`.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Shortest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);

Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::abs(a - b) <= eps; }

}  // namespace math
}  // namespace engine

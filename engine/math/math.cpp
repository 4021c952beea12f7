/*
 * Converts between Euler angles, quaternions and directions, measures angles, and moves or clamps
 * values by a limited amount. Euler and ToEuler share one rotation order, so a change to either
 * must be matched in the other. RotateTowards takes its step size from the quaternion Angle, and
 * SignedAngle adds a sign to the vector Angle.
 */
#include "engine/math/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, kRight);
  const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, kUp);
  const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Rounding can leave a tiny negative angle just under 360; -0.00001 becomes 0 here rather than
  // 359.99999.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  const float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
  float y, z;
  if (std::abs(r12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // With the pitch at 90 or -90 only the yaw and roll combined can be recovered: Euler(90, 30,
    // 10) comes back as about (90, 20, 0), the same rotation.
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Identity();
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: pick any perpendicular right.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    // The second cross turns the helper into a right axis. For f = +Y the first gives +Z and this
    // one +X, so looking straight up keeps +X on the right.
    r = glm::cross(f, r);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& a, const Vector3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // A zero vector has no direction; returning 0 avoids dividing by zero.
  if (denom < 1e-15f) return 0.0f;
  const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  const float unsignedAngle = Angle(a, b);
  const float sign = glm::dot(axis, glm::cross(a, b)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot is the
  // cosine of half the angle, and the cut near 1 makes rotations within about 0.16 degrees count
  // as equal.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float dist = glm::length(delta);
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + delta / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  // The angle is above maxDegrees here, so the fraction stays below 1: 30 degrees of a 90 degree
  // turn is a slerp by 1/3.
  return glm::slerp(from, to, maxDegrees / angle);
}

float DeltaAngle(float current, float target) {
  // Repeat brings the difference into one turn, and the next line picks the shorter way. From 350
  // to 10, -340 becomes 20; from 10 to 350, 340 becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float len2 = glm::dot(v, v);
  if (len2 > maxLength * maxLength && len2 > 0) return v / std::sqrt(len2) * maxLength;
  return v;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
  const float len2 = glm::dot(v, v);
  if (len2 > maxLength * maxLength && len2 > 0) return v / std::sqrt(len2) * maxLength;
  return v;
}

}  // namespace engine::math

#pragma once
// Making tweens. Each returns a handle to a tween already in the current engine's tween
// system, with the default ease (out-quadratic), no delay and one loop; chain setters on it:
//
//   tween::Move(transform, post, walkSpeed).SetSpeedBased().SetEase(Ease::Linear)
//       .OnComplete([this] { TurnToFirstFacing(); });
//
// Transform tweens are bound to their transform: they die quietly with it, and
// KillAll(transform) finds them. Float and Color tweens drive any value through a getter
// and a setter (a material's colour property, a fill amount); bind them with SetTarget.
#include <functional>

#include "engine/core/transform.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {

// World position, local position and local scale; relative adds `to` to the start.
Tween Move(Transform& transform, const Vector3& to, float duration);
Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, float to, float duration);

// World and local rotation, always the shortest way to the end rotation. Relative Euler
// angles turn by that much about the axes of the tweened space (world for Rotate, the
// parent's for RotateLocal), so (0, 360, 0) is a full turn; a relative quaternion is
// applied to the start and reached the shortest way.
Tween Rotate(Transform& transform, const Quaternion& to, float duration);
Tween Rotate(Transform& transform, const Vector3& eulerTo, float duration);
Tween RotateLocal(Transform& transform, const Quaternion& to, float duration);
Tween RotateLocal(Transform& transform, const Vector3& eulerTo, float duration);

// Turns the transform, the shortest way, to face a world point (relative: an offset from
// its position at the start).
Tween LookAt(Transform& transform, const Vector3& point, float duration, const Vector3& up = math::kUp);

// A value reached through a getter (read once, at the start) and a setter (each step).
// An empty getter or setter is logged and gives an empty handle.
Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween Color(std::function<::engine::Color()> getter, std::function<void(const ::engine::Color&)> setter,
            const ::engine::Color& to, float duration);

// Kills the active tweens bound to `target` (a transform, or what SetTarget named).
int KillAll(const Object& target, bool complete = false);

}  // namespace engine::tween

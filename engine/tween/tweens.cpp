/*
 * Builds the tweens that move, scale and turn transforms or drive other values through a getter
 * and setter. The factories make a TweenCore subclass holding the requested argument and hand it
 * to the current engine's TweenSystem, which steps it. The subclasses supply only the values:
 * Capture fixes from_ and to_ when the tween starts, Apply writes a blend between them, Distance
 * measures the way for speed-based durations, and Shift moves both ends on for incremental loops.
 * Capture has to run before the other three, since they work from what it stored.
 */
#include "engine/tween/tweens.hpp"

#include <fmt/format.h>

#include <cmath>
#include <type_traits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine::tween {

namespace {

using detail::TweenCore;

Tween AddToSystem(std::shared_ptr<TweenCore> core) {
  return Engine::Get().GetService<TweenSystem>().Add(std::move(core));
}

enum class VectorProperty { Position, LocalPosition, LocalScale };

// Holds the transform by handle, so Capture and Apply return false instead of touching one that
// has been destroyed.
class VectorTween final : public TweenCore {
 public:
  VectorTween(Transform& t, VectorProperty property, const Vector3& to, float duration)
      : TweenCore(duration, &t), transform_(&t), property_(property), arg_(to) {}

 private:
  bool Capture() override {
    Transform* t = transform_.get();
    if (!t) return false;
    switch (property_) {
      case VectorProperty::Position: from_ = t->position(); break;
      case VectorProperty::LocalPosition: from_ = t->localPosition(); break;
      case VectorProperty::LocalScale: from_ = t->localScale(); break;
    }
    // Worked out here because SetRelative is chained on after construction: a start of 2 with
    // argument 3 ends at 5 when relative, at 3 otherwise.
    to_ = relative ? from_ + arg_ : arg_;
    return true;
  }
  bool Apply(float eased) override {
    Transform* t = transform_.get();
    if (!t) return false;
    // glm::mix does not clamp, so an eased value outside 0..1 overshoots: from 0 to 10 at 1.1
    // writes 11.
    const Vector3 v = glm::mix(from_, to_, eased);
    switch (property_) {
      case VectorProperty::Position: t->set_position(v); break;
      case VectorProperty::LocalPosition: t->set_localPosition(v); break;
      case VectorProperty::LocalScale: t->set_localScale(v); break;
    }
    return true;
  }
  float Distance() const override { return glm::length(to_ - from_); }
  void Shift() override {
    // Taken before from_ is overwritten: 0 to 2 becomes 2 to 4, then 4 to 6.
    const Vector3 change = to_ - from_;
    from_ = to_;
    to_ += change;
  }

  Handle<Transform> transform_;
  VectorProperty property_;
  Vector3 arg_;
  Vector3 from_{0.0f};
  Vector3 to_{0.0f};
};

// Blends two orientations with slerp, except for relative Euler turns, which are rebuilt from
// scaled angles at each step so that whole turns are not lost.
class RotationTween final : public TweenCore {
 public:
  enum class Goal { Rotation, Euler, LookAt };

  RotationTween(Transform& t, bool local, Goal goal, float duration)
      : TweenCore(duration, &t), transform_(&t), local_(local), goal_(goal) {}

  // The makers fill these in before the tween is added; goal_ decides which of them Capture reads.
  Quaternion rotationArg = math::Identity();
  Vector3 vectorArg{0.0f};  // Euler angles, or the point to look at
  Vector3 up = math::kUp;

 private:
  bool Capture() override {
    Transform* t = transform_.get();
    if (!t) return false;
    from_ = local_ ? t->localRotation() : t->rotation();
    byEuler_ = false;
    switch (goal_) {
      // Multiplying on the left turns about the axes of the space being written, world or parent,
      // not about the object's own axes.
      case Goal::Rotation: to_ = relative ? glm::normalize(rotationArg * from_) : rotationArg; break;
      case Goal::Euler:
        byEuler_ = relative;
        to_ = relative ? glm::normalize(math::Euler(vectorArg) * from_) : math::Euler(vectorArg);
        break;
      case Goal::LookAt: {
        // The point is fixed at the start; if the transform moves during the tween, the end
        // rotation is not worked out again.
        const Vector3 point = relative ? t->position() + vectorArg : vectorArg;
        const Vector3 dir = point - t->position();
        // The squared length is compared, so a point within about 1e-6 units gives no usable
        // direction and the present rotation is kept as the end.
        to_ = glm::dot(dir, dir) < 1e-12f ? from_ : math::LookRotation(dir, up);
        break;
      }
    }
    return true;
  }
  bool Apply(float eased) override {
    Transform* t = transform_.get();
    if (!t) return false;
    // glm::slerp takes the short way round; turning by Euler angles may go further than half a turn.
    const Quaternion q = byEuler_ ? glm::normalize(math::Euler(vectorArg * eased) * from_)
                                  : glm::normalize(glm::slerp(from_, to_, eased));
    if (local_)
      t->set_localRotation(q);
    else
      t->set_rotation(q);
    return true;
  }
  // A relative (0, 360, 0) counts as 360 degrees; the angle between its ends would be about 0,
  // because a full turn ends in the starting orientation.
  float Distance() const override { return byEuler_ ? glm::length(vectorArg) : math::Angle(from_, to_); }
  void Shift() override {
    // The turn that carries from_ to to_, applied once more to reach the next end. Relative Euler
    // turns blend from from_ and vectorArg, so for them moving from_ is what continues the motion.
    const Quaternion change = to_ * glm::inverse(from_);
    from_ = to_;
    to_ = glm::normalize(change * to_);
  }

  Handle<Transform> transform_;
  bool local_;
  Goal goal_;
  bool byEuler_ = false;
  Quaternion from_ = math::Identity();
  Quaternion to_ = math::Identity();
};

// Gives the core no target, so the tween is tied to no object until SetTarget names one. Without
// that, whatever the getter and setter refer to must last as long as the tween.
template <class T, class Getter, class Setter>
class ValueTween final : public TweenCore {
 public:
  ValueTween(Getter getter, Setter setter, const T& to, float duration)
      : TweenCore(duration, nullptr), getter_(std::move(getter)), setter_(std::move(setter)), arg_(to) {}

 private:
  bool Capture() override {
    from_ = getter_();
    to_ = relative ? from_ + arg_ : arg_;
    return true;
  }
  bool Apply(float eased) override {
    setter_(glm::mix(from_, to_, eased));
    return true;
  }
  float Distance() const override {
    // Colours are measured over their channels together: black to white at equal alpha is about
    // 1.73, so a speed of 1 takes about 1.73 seconds.
    if constexpr (std::is_same_v<T, float>)
      return std::abs(to_ - from_);
    else
      return glm::length(to_ - from_);
  }
  void Shift() override {
    const T change = to_ - from_;
    from_ = to_;
    to_ += change;
  }

  Getter getter_;
  Setter setter_;
  T arg_;
  T from_{};
  T to_{};
};

Tween MakeVector(Transform& t, VectorProperty property, const Vector3& to, float duration) {
  return AddToSystem(std::make_shared<VectorTween>(t, property, to, duration));
}

Tween MakeRotation(Transform& t, bool local, RotationTween::Goal goal, const Quaternion& q, const Vector3& v,
                   float duration) {
  auto core = std::make_shared<RotationTween>(t, local, goal, duration);
  core->rotationArg = q;
  core->vectorArg = v;
  return AddToSystem(std::move(core));
}

// Empty functions are refused here because calling an empty std::function throws, and the first
// call would come only in a later frame, far from the mistake.
template <class T, class Getter, class Setter>
Tween MakeValue(const char* what, Getter getter, Setter setter, const T& to, float duration) {
  if (!getter || !setter) {
    // With both empty, the message names the getter.
    Log::Error(fmt::format("tween::{} was given an empty {}: expected a getter and a setter; no tween made", what,
                           getter ? "setter" : "getter"));
    return Tween();
  }
  return AddToSystem(std::make_shared<ValueTween<T, Getter, Setter>>(std::move(getter), std::move(setter), to, duration));
}

}  // namespace

Tween Move(Transform& t, const Vector3& to, float duration) {
  return MakeVector(t, VectorProperty::Position, to, duration);
}
Tween MoveLocal(Transform& t, const Vector3& to, float duration) {
  return MakeVector(t, VectorProperty::LocalPosition, to, duration);
}
Tween Scale(Transform& t, const Vector3& to, float duration) {
  return MakeVector(t, VectorProperty::LocalScale, to, duration);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }

Tween Rotate(Transform& t, const Quaternion& to, float duration) {
  return MakeRotation(t, false, RotationTween::Goal::Rotation, to, {}, duration);
}
Tween Rotate(Transform& t, const Vector3& eulerTo, float duration) {
  return MakeRotation(t, false, RotationTween::Goal::Euler, math::Identity(), eulerTo, duration);
}
Tween RotateLocal(Transform& t, const Quaternion& to, float duration) {
  return MakeRotation(t, true, RotationTween::Goal::Rotation, to, {}, duration);
}
Tween RotateLocal(Transform& t, const Vector3& eulerTo, float duration) {
  return MakeRotation(t, true, RotationTween::Goal::Euler, math::Identity(), eulerTo, duration);
}

// Sets up its own core instead of using MakeRotation, which has no way to pass the up vector.
Tween LookAt(Transform& t, const Vector3& point, float duration, const Vector3& up) {
  auto core = std::make_shared<RotationTween>(t, false, RotationTween::Goal::LookAt, duration);
  core->vectorArg = point;
  core->up = up;
  return AddToSystem(std::move(core));
}

Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return MakeValue<float>("Float", std::move(getter), std::move(setter), to, duration);
}

// The type is written ::engine::Color because inside this namespace Color names this function.
Tween Color(std::function<::engine::Color()> getter, std::function<void(const ::engine::Color&)> setter,
            const ::engine::Color& to, float duration) {
  return MakeValue<::engine::Color>("Color", std::move(getter), std::move(setter), to, duration);
}

// With no current engine or no tween system there is nothing to kill, so the result is 0.
int KillAll(const Object& target, bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* system = Engine::Get().FindService<TweenSystem>();
  return system ? system->KillAll(target, complete) : 0;
}

}  // namespace engine::tween

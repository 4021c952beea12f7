/*
 * Slides a RectTransform's anchored position along a repeating eased path: enabling records the
 * unscaled start time, and each update passes the time elapsed since then to PositionAt.
 */
#include "engine/ui/slide_loop.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

ENGINE_REFLECT(SlideLoop, "SlideLoop") {
  type.base<Component>().ENGINE_FIELD(from).ENGINE_FIELD(to).ENGINE_FIELD(seconds).range(0, 60).ENGINE_FIELD(hold).range(0, 60).ENGINE_FIELD(back);
}

void SlideLoop::OnEnable() {
  started_ = GameTime().unscaledTime();
  Update();
}

Vector2 SlideLoop::PositionAt(double t) const {
  const double travel = std::max(1e-3f, seconds);
  const double cycle = travel * (back ? 2 : 1) + std::max(0.0f, hold);
  t = std::fmod(std::max(0.0, t), cycle);
  // With seconds 1, hold 0.3 and back set, the cycle lasts 2.3: t = 1.2 rests at u = 1, and t =
  // 1.8 is halfway home at u = 0.5.
  double u = t < travel ? t / travel : (back && t < travel + hold ? 1.0 : (back ? 1.0 - (t - travel - hold) / travel : 1.0));
  // Smooth start and stop, as a finger moves.
  const float s = static_cast<float>(u * u * (3 - 2 * u));
  return glm::mix(from, to, s);
}

void SlideLoop::Update() {
  if (auto* rt = gameObject().GetComponent<RectTransform>())
    rt->anchoredPosition = PositionAt(GameTime().unscaledTime() - started_);
}

}  // namespace engine

/*
 * Moves an image's alpha between zero and its full value, then settles the object's active state.
 * FadeOut() and FadeIn() only set a direction; Update() does the stepping and clears the direction
 * at either end.
 */
#include "engine/ui/fader.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"

namespace engine {

ENGINE_REFLECT(Fader, "Fader") {
  type.base<Component>().ENGINE_FIELD(seconds).range(0, 60).ENGINE_METHOD(FadeOut).ENGINE_METHOD(FadeIn);
}

Image* Fader::Target() const { return gameObject().GetComponent<Image>(); }

void Fader::FadeOut() {
  Image* image = Target();
  if (!image) return;
  // Captured once, while still negative: a fade started halfway through another must not take the
  // dimmed alpha for the full one.
  if (full_ < 0) full_ = image->color.a;
  alpha_ = image->color.a;
  direction_ = -1;
}

void Fader::FadeIn() {
  Image* image = Target();
  if (!image) return;
  if (full_ < 0) full_ = image->color.a;
  gameObject().SetActive(true);
  direction_ = +1;
}

void Fader::Update() {
  Image* image = Target();
  if (!direction_ || !image || full_ <= 0) return;
  // Unscaled: a curtain lifts whatever the game's time does.
  const float step = GameTime().unscaledDeltaTime() / std::max(seconds, 1e-3f) * full_;
  alpha_ = std::clamp(alpha_ + static_cast<float>(direction_) * step, 0.0f, full_);
  image->color.a = alpha_;
  if (direction_ < 0 && alpha_ <= 0) {
    direction_ = 0;
    gameObject().SetActive(false);
    // alpha_ itself stays 0, so a later FadeIn() still climbs from nothing.
    image->color.a = full_;  // ready to come back
  } else if (direction_ > 0 && alpha_ >= full_) {
    direction_ = 0;
  }
}

}  // namespace engine

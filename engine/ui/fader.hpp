#pragma once
// Fades its object's image out (or in) over a few unscaled seconds, then switches the
// object off (or leaves it on): a curtain that hides a scene until it is drawn.
#include "engine/core/component.hpp"

namespace engine {

class Image;

class Fader : public Component {
 public:
  float seconds = 0.35f;

  void FadeOut();
  void FadeIn();
  void Update() override;
  bool fading() const { return direction_ != 0; }

 private:
  Image* Target() const;
  int direction_ = 0;  // -1 out, +1 in
  float alpha_ = 1.0f, full_ = -1.0f;
};

}  // namespace engine

#pragma once
// Moves its object's rect from one place to another and starts again, in unscaled time so
// it also plays while the game stands still: a hand showing a drag, a finger lifting.
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

class SlideLoop : public Component {
 public:
  Vector2 from{0.0f};     // anchored positions, reference pixels
  Vector2 to{0.0f, 60.0f};
  float seconds = 1.0f;   // from `from` to `to`
  float hold = 0.3f;      // rest at `to` before starting again
  bool back = false;      // return to `from` over `seconds` instead of jumping

  void OnEnable() override;
  void Update() override;
  // Where the rect is `t` seconds into a cycle.
  Vector2 PositionAt(double t) const;

 private:
  double started_ = 0;
};

}  // namespace engine

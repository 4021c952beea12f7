#pragma once
// The engine's tween service: owns every live tween and steps them once per frame in the
// tween phase (after updates and timers, before navigation) by the scaled frame time, so
// tweens stand still while the time scale is 0.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class TweenSystem final : public Service {
 public:
  static constexpr int kPhaseOrder = 0;

  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  // Takes a new tween; its first step is in the next frame's tween phase.
  Tween Add(std::shared_ptr<detail::TweenCore> core);

  // One tween phase of `dt` scaled seconds (the frame loop calls it).
  void Advance(float dt);

  // Kills the active tweens bound to `target`; returns how many.
  int KillAll(const Object& target, bool complete = false);
  int KillAll(bool complete = false);

  // Tweens not yet completed or killed.
  std::size_t activeCount() const;

 private:
  void DropFinished();

  Engine& engine_;
  int systemId_ = 0;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine

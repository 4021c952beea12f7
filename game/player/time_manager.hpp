#pragma once
// Freezes the game 0.3 s after each detection, until the next finger is lifted; then time
// runs at scale 1 again and the wired callbacks run.
#include "engine/core/component.hpp"
#include "engine/rx/disposable.hpp"
#include "game/events/game_event.hpp"
#include "game/events/hooks.hpp"

namespace engine {
struct FingerEvent;
}

class TimeManager : public engine::Component {
 public:
  static constexpr double kFreezeDelay = 0.3;

  Relayworks::HookEvent onFingerUp;
  Relayworks::GameEventBase<>* onDetected = nullptr;

  bool IsTimeStopped() const { return isTimeStopped; }
  void StopTime();
  void PlayTime();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerUp(const engine::FingerEvent&);

  bool isTimeStopped = false;
  engine::rx::CompositeDisposable touch_;
};

#pragma once
// Tells the player a runner has set off after the baby: the moment a chaser without a cone
// starts to run, it yelps (through the game's sound switch) and an arrow at the screen's
// edge points at it for as long as it is off screen. A runner behind the baby would
// otherwise catch it unannounced. The arrow goes at the finish and at the end.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class AudioClip;
class WaypointIndicator;
}  // namespace engine
namespace NookFramework {
class PlaySound;
}
class BasicChaser;

class RunnerCue : public engine::Component {
 public:
  engine::Handle<BasicChaser> chaser;
  engine::Handle<engine::WaypointIndicator> indicator;
  engine::Handle<NookFramework::PlaySound> sound;
  engine::AudioClip* clip = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;

  bool Cued() const { return cued_; }

  void OnEnable() override;
  // After the timers, so the cue comes in the frame the run starts.
  void LateUpdate() override;

 private:
  void Hide();

  bool cued_ = false, over_ = false;
};

/*
 * Gives a one-time cue, an arrow plus a clip, once the chaser is ready to follow. LateUpdate polls
 * for that moment; the finish or the end of the game, whichever comes first, hides the arrow and
 * shuts the polling off through over_.
 */
#include "game/chasers/runner_cue.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "game/services/play_sound.hpp"

using namespace engine;

void RunnerCue::OnEnable() {
  rx::add_to(rx::merge(onReachedFinish->AsObservable(), onGameEnded->AsObservable()).Subscribe([this](const rx::Unit&) {
    // Also blocks a cue that has not come yet.
    over_ = true;
    Hide();
  }),
             gameObject());
}

void RunnerCue::LateUpdate() {
  // The chaser's first second looks at the baby; the cue marks the start of the run.
  if (cued_ || over_ || !chaser || !chaser->ReadyToFollow()) return;
  // Set before the optional parts run, so a cue without indicator, sound or clip still counts as
  // given.
  cued_ = true;
  if (WaypointIndicator* i = indicator.get()) i->set_enabled(true);
  if (NookFramework::PlaySound* s = sound.get(); s && clip) s->PlaySoundByClip(clip);
}

void RunnerCue::Hide() {
  if (WaypointIndicator* i = indicator.get()) i->set_enabled(false);
}

ENGINE_REFLECT(RunnerCue, "RunnerCue") {
  type.base<Component>()
      .ENGINE_FIELD(chaser).required()
      .ENGINE_FIELD(indicator)
      .ENGINE_FIELD(sound)
      .ENGINE_FIELD(clip)
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(onGameEnded).required();
}

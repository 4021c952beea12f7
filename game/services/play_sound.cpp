/*
 * Plays one-shot clips on a single source and keeps that source's mute flag in step with a stored
 * sound switch. The random and the indexed choice both end in PlaySoundByClip, which holds the
 * check for a missing source. The switch works by muting alone: the play methods do not consult
 * it.
 */
#include "game/services/play_sound.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace NookFramework {

void PlaySound::Awake() {
  if (IsActive())
    EnableSound();
  else
    DisableSound();
}

bool PlaySound::IsActive() const { return engine::Engine::Get().prefs().GetInt(soundKey, 0) == 0; }

void PlaySound::EnableSound() {
  if (source) source->mute = false;
  engine::Engine::Get().prefs().SetInt(soundKey, 0);
}

// Mutes this component's source only; another PlaySound picks up the stored value in its own
// Awake. Without a source the choice is still stored.
void PlaySound::DisableSound() {
  if (source) source->mute = true;
  engine::Engine::Get().prefs().SetInt(soundKey, 1);
}

void PlaySound::PlayRandom() {
  if (sounds.empty()) {
    engine::Log::Warning(fmt::format("PlaySound on \"{}\": PlayRandom needs at least one clip in sounds", gameObject().name()));
    return;
  }
  // The index fits only if Range leaves out its upper bound: with three clips it has to give 0, 1
  // or 2.
  PlaySoundByClip(sounds[static_cast<std::size_t>(engine::Engine::Get().random().Range(0, static_cast<int>(sounds.size())))]);
}

void PlaySound::PlaySoundAtIndex(int index) {
  // With three clips 0 to 2 pass; an empty list refuses every index.
  if (index < 0 || index >= static_cast<int>(sounds.size())) {
    engine::Log::Warning(fmt::format("PlaySound on \"{}\": no clip at index {}, expected 0..{}", gameObject().name(), index,
                                     static_cast<int>(sounds.size()) - 1));
    return;
  }
  PlaySoundByClip(sounds[static_cast<std::size_t>(index)]);
}

void PlaySound::PlaySoundByClip(engine::AudioClip* clip) {
  if (!source) {
    engine::Log::Warning(fmt::format("PlaySound on \"{}\": no audio source set to play on", gameObject().name()));
    return;
  }
  source->PlayOneShot(clip);
}

ENGINE_REFLECT(PlaySound, "PlaySound") {
  type.base<engine::Component>()
      .ENGINE_FIELD(sounds)
      .ENGINE_FIELD(source)
      .ENGINE_METHOD(PlayRandom)
      .ENGINE_METHOD(PlaySoundAtIndex)
      .ENGINE_METHOD(PlaySoundByClip)
      .ENGINE_METHOD(EnableSound)
      .ENGINE_METHOD(DisableSound);
}

}  // namespace NookFramework

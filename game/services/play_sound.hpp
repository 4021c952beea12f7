#pragma once
// Short sound effects through one audio source: a random clip of the list, the clip at a
// position, or a clip handed in. It also carries the game's sound switch ("sound-enabled":
// 0 or absent means on), applied to its own source when it is created.
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace NookFramework {

class PlaySound : public engine::Component {
 public:
  static constexpr const char* soundKey = "sound-enabled";

  // Applies the stored switch to the source and writes it back as 0 or 1.
  void Awake() override;

  // Each plays the clip once, as a one-shot over whatever the source already plays.
  void PlayRandom();
  void PlaySoundAtIndex(int index);
  void PlaySoundByClip(engine::AudioClip* clip);

  bool IsActive() const;
  void EnableSound();
  void DisableSound();

  std::vector<engine::AudioClip*> sounds;
  engine::Handle<engine::AudioSource> source;
};

}  // namespace NookFramework

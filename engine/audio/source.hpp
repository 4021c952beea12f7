#pragma once
// An audio source on a scene object: plays its own clip (Play replaces what it played) and
// any number of one-shots on top, all under its volume and mute. It sounds only while
// enabled; disabling it stops everything it plays.
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Audio;
class Mixer;

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  bool isPlaying() const;
  // Voices of this source still sounding: its clip and its one-shots.
  int voiceCount() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping (the audio service calls these).
  void Sync(Mixer& mixer);
  void Detach() { audio_ = nullptr; channel_ = -1; }

 private:
  bool Ready(const char* operation) const;
  Audio* audio_ = nullptr;
  int channel_ = -1;
};

}  // namespace engine

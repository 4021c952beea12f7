#pragma once
// The audio module's per-engine state: the mixer, the output it feeds, and the sources
// that are enabled. Once per frame, at the end, it copies each source's volume and mute
// into the mixer and mixes as much as the output wants.
#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/output.hpp"
#include "engine/core/engine.hpp"

namespace engine {

class AudioSource;

class Audio : public Service {
 public:
  static constexpr int kMixOrder = 50;

  // Headless engines mix into nothing; others open the device output, falling back to nothing
  // with a warning when no device opens.
  explicit Audio(Engine& engine);
  ~Audio() override;
  static Audio& Get();

  Mixer& mixer() { return mixer_; }
  AudioOutput& output() { return *output_; }
  template <class T>
  T* outputAs() {
    return dynamic_cast<T*>(output_.get());
  }
  void SetOutput(std::unique_ptr<AudioOutput> output);

  // Mixes what the output wants after a frame of `dt` unscaled seconds (sound ignores the
  // time scale, so it carries on through a freeze). The end-of-frame system calls it.
  void Pump(float dt);

  // Source bookkeeping (AudioSource calls these).
  int Register(AudioSource* source);
  void Unregister(AudioSource* source, int channel);

 private:
  Engine& engine_;
  int system_ = 0;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<AudioSource*> sources_;
  std::vector<float> buffer_;
};

}  // namespace engine

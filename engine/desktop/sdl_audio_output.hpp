#pragma once
// SDL's queued audio device: keeps a few frames' worth of sound queued ahead.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/output.hpp"

namespace engine {

class SdlAudioOutput : public AudioOutput {
 public:
  // Null (with the reason in `error`) when no device opens; SDL_AUDIODRIVER=dummy works
  // without a sound card.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;
  const char* name() const override { return "sdl"; }
  int FramesWanted(float dt) override;
  void Submit(const float* interleaved, int frames) override;
  std::uint32_t queuedFrames() const;

 private:
  explicit SdlAudioOutput(std::uint32_t device) : device_(device) {}
  std::uint32_t device_;
};

}  // namespace engine

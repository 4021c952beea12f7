/*
 * Connects the enabled sources, the mixer and an output: each end-of-frame Pump syncs the sources,
 * then produces as many frames as the output asks for.
 */
#include "engine/audio/audio.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/source.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int kChunkFrames = 1024;
}

Audio::Audio(Engine& engine) : engine_(engine), buffer_(static_cast<std::size_t>(kChunkFrames) * Mixer::kChannels) {
  if (!engine.options().headless) {
    std::string error;
    output_ = SdlAudioOutput::Open(error);
    if (!output_) Log::Warning(fmt::format("audio: {}; playing silently", error));
  }
  if (!output_) output_ = std::make_unique<NullAudioOutput>();
  system_ = engine_.AddSystem(Phase::EndOfFrame, kMixOrder, [this] { Pump(engine_.time().unscaledDeltaTime()); });
}

Audio::~Audio() {
  // The system's callback captures this, so it is removed before anything else is torn down.
  engine_.RemoveSystem(system_);
  for (AudioSource* s : sources_) s->Detach();
}

Audio& Audio::Get() { return Engine::Get().GetService<Audio>(); }

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
  // A null output is ignored, because Pump uses output_ without checking it.
  if (output) output_ = std::move(output);
}

void Audio::Pump(float dt) {
  for (AudioSource* s : sources_) s->Sync(mixer_);
  int wanted = output_->FramesWanted(dt);
  if (wanted > 0 && !output_->WantsSamples()) {
    // No samples are needed, but the mixer still moves on by the same number of frames.
    mixer_.Advance(wanted);
    output_->Discard(wanted);
    return;
  }
  while (wanted > 0) {
    // The buffer holds one chunk, so 2500 frames go out as 1024, 1024 and 452.
    const int n = std::min(wanted, kChunkFrames);
    mixer_.Mix(buffer_.data(), n);
    output_->Submit(buffer_.data(), n);
    wanted -= n;
  }
}

int Audio::Register(AudioSource* source) {
  sources_.push_back(source);
  return mixer_.AddChannel();
}

void Audio::Unregister(AudioSource* source, int channel) {
  std::erase(sources_, source);
  mixer_.RemoveChannel(channel);
}

}  // namespace engine

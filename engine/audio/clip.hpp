#pragma once
// Audio clips: shared assets naming a WAV file under content/. Samples are converted once,
// at load, to the mixer's rate, so mixing never resamples.
#include <memory>
#include <string>

#include "engine/core/asset.hpp"
#include "engine/audio/wav.hpp"

namespace engine {

inline constexpr int kMixRate = 44100;

// Samples at kMixRate, mono or stereo interleaved. Voices share it, so a clip asset may go
// away while its sound still plays.
struct ClipData {
  std::string name;
  int channels = 1;
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Mono stays mono, more channels than two keep the first two; any rate becomes kMixRate.
std::shared_ptr<const ClipData> ConvertForMixing(const PcmData& pcm, std::string name);

class AudioClip : public Asset {
 public:
  std::string file;  // path under content/, e.g. "sounds/steal.wav"

  // A clip made in code (generated sounds, tests).
  static std::unique_ptr<AudioClip> FromPcm(const PcmData& pcm, std::string name);

  // Loads `file`; a missing or broken file logs an error and leaves the clip silent.
  void OnEnable() override;

  const std::shared_ptr<const ClipData>& data() const { return data_; }
  bool loaded() const { return data_ && !data_->samples.empty(); }
  double length() const { return data_ ? static_cast<double>(data_->frames()) / kMixRate : 0; }

 private:
  std::shared_ptr<const ClipData> data_;
};

}  // namespace engine

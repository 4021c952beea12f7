/*
 * Produces the sample data that voices play, from a WAV file or from samples made in code. Both
 * routes pass through ConvertForMixing, which reduces the channels to one or two and resamples to
 * the mixer's rate. The result is shared and read-only, and a load that fails yields empty data in
 * its place.
 */
#include "engine/audio/clip.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::shared_ptr<const ClipData> ConvertForMixing(const PcmData& pcm, std::string name) {
  auto out = std::make_shared<ClipData>();
  out->name = std::move(name);
  out->channels = pcm.channels >= 2 ? 2 : 1;
  const std::size_t frames = pcm.frames();
  // Returning here also keeps the unsigned frames - 1 below from wrapping when there are no
  // frames.
  if (frames == 0 || pcm.sampleRate <= 0) return out;
  const int inChannels = pcm.channels;
  const int outChannels = out->channels;
  auto at = [&](std::size_t frame, int ch) { return pcm.samples[frame * static_cast<std::size_t>(inChannels) + static_cast<std::size_t>(ch)]; };

  if (pcm.sampleRate == kMixRate) {
    out->samples.resize(frames * static_cast<std::size_t>(outChannels));
    for (std::size_t f = 0; f < frames; ++f)
      for (int c = 0; c < outChannels; ++c) out->samples[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] = at(f, c);
    return out;
  }
  // Linear interpolation is plenty for short effects.
  const double step = static_cast<double>(pcm.sampleRate) / kMixRate;
  // Counts the output positions that do not pass the last input frame. Four frames at 22050 Hz
  // give a step of 0.5 and floor(3 / 0.5) + 1 = 7 frames, at positions 0 to 3.
  const std::size_t outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
  out->samples.resize(outFrames * static_cast<std::size_t>(outChannels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * step;
    const std::size_t i = static_cast<std::size_t>(pos);
    // The last input frame has no successor, so it is blended with itself.
    const std::size_t j = i + 1 < frames ? i + 1 : i;
    const float t = static_cast<float>(pos - static_cast<double>(i));
    for (int c = 0; c < outChannels; ++c)
      out->samples[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] = at(i, c) + (at(j, c) - at(i, c)) * t;
  }
  return out;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm(const PcmData& pcm, std::string name) {
  auto clip = std::make_unique<AudioClip>();
  // Must come before the next line, which moves name away.
  clip->set_name(name);
  clip->data_ = ConvertForMixing(pcm, std::move(name));
  return clip;
}

void AudioClip::OnEnable() {
  if (file.empty()) {
    Log::Error(fmt::format("audio clip \"{}\": no \"file\" given, expected a WAV path under content/", asset_id()));
    // Empty data rather than null: data() can be dereferenced while loaded() stays false.
    data_ = std::make_shared<ClipData>();
    return;
  }
  const auto path = Engine::Get().assets().contentDir() / file;
  try {
    data_ = ConvertForMixing(ReadWav(path), name());
  } catch (const WavError& e) {
    Log::Error(fmt::format("audio clip \"{}\": {}", asset_id(), e.what()));
    data_ = std::make_shared<ClipData>();
  }
}

ENGINE_REFLECT(AudioClip, "AudioClip") {
  type.base<Asset>().ENGINE_FIELD(file);
}

}  // namespace engine

/*
 * Measures a sound in two passes over its samples, one for peak, clipping and RMS and one for the
 * loudest window, with levels converted to decibels on request.
 */
#include "engine/audio/loudness.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Silence gets a fixed floor, as the logarithm of 0 is minus infinity; 0.5 gives about -6 dB.
float Db(float v) { return v > 0 ? 20.0f * std::log10(v) : -120.0f; }
}  // namespace

float Loudness::peakDb() const { return Db(peak); }
float Loudness::rmsDb() const { return Db(rms); }

Loudness Measure(const PcmData& pcm) {
  Loudness l;
  l.seconds = pcm.seconds();
  if (pcm.samples.empty()) return l;
  double energy = 0;
  for (float s : pcm.samples) {
    const float a = std::abs(s);
    l.peak = std::max(l.peak, a);
    l.clipped += a >= 0.999f ? 1 : 0;
    energy += static_cast<double>(s) * s;
  }
  l.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(pcm.samples.size())));
  // The loudest 10 ms window, stepped by itself: when the sound hits.
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(pcm.sampleRate / 100) * pcm.channels);
  // Starting below zero lets the first window win even in silence, giving a peakAt of 0.
  double best = -1;
  for (std::size_t at = 0; at < pcm.samples.size(); at += window) {
    double e = 0;
    const std::size_t end = std::min(pcm.samples.size(), at + window);
    for (std::size_t i = at; i < end; ++i) e += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    // The strict comparison keeps the earliest of equally loud windows.
    if (e > best) {
      best = e;
      // Samples become frames before seconds: in 44100 Hz stereo, offset 1764 is frame 882, or
      // 0.02 s.
      l.peakAt = static_cast<double>(at / static_cast<std::size_t>(pcm.channels)) / pcm.sampleRate;
    }
  }
  return l;
}

}  // namespace engine

/*
 * Renders sound effects by adding layers of tone and noise into one mono buffer. Each Add works
 * sample by sample, sweeping a pitch or cutoff, producing a raw value and shaping it with the
 * layer's envelope; whatever runs past the end of the buffer is cut off. Normalize and Edges act
 * on the sum so far, so they belong after the last Add. Noise layers draw from one shared random
 * state, so changing their order changes the result.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

float Oscillator(Wave wave, float phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
      return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
  }
  return 0;
}

// Moves by equal ratios, as pitch is heard: halfway from 220 to 880 is 440, not 550. A ratio needs
// two positive ends, so otherwise the sweep is a straight line.
float Sweep(float from, float to, float u) {
  if (from <= 0 || to <= 0) return from + (to - from) * u;
  return from * std::pow(to / from, u);
}

// The share of the gap to its input that the filter closes per sample, near 0 for a low cutoff and
// near 1 for a high one.
float OnePoleCoefficient(float cutoffHz, int rate) {
  return 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(rate));
}
}  // namespace

float Envelope::Level(float t, float length) const {
  if (t < 0 || t >= length) return 0;
  float level = 1;
  if (attack > 0 && t < attack)
    level = t / attack;
  else if (t > attack + hold)
    level = decay > 0 ? std::exp(-(t - attack - hold) / decay) : 0.0f;
  // The release takes 4 ms, or half of a sound shorter than 8 ms. It multiplies the level reached
  // so far, so with 2 ms of 4 left the level is halved.
  const float release = std::min(0.004f, length * 0.5f);
  if (length - t < release) level *= (length - t) / release;
  return level;
}

// A seed of 0 becomes 1, because xorshift never leaves a state of zero.
Sound::Sound(float seconds, int rate, std::uint32_t seed)
    : rate_(rate), state_(seed ? seed : 1), samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)), 0.0f) {}

float Sound::Random() {
  // xorshift32: enough for noise, and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result never rounds up to 1.
  return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

Sound& Sound::Add(const Tone& tone) {
  const std::size_t first = static_cast<std::size_t>(std::max(0.0f, tone.start) * static_cast<float>(rate_));
  const std::size_t count = static_cast<std::size_t>(tone.length * static_cast<float>(rate_));
  float phase = 0;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate_);
    float hz = Sweep(tone.fromHz, tone.toHz, t / tone.length);
    if (tone.vibratoHz > 0) hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    samples_[first + i] += Oscillator(tone.wave, phase) * tone.volume * tone.envelope.Level(t, tone.length);
    // Summing the phase step by step keeps the wave continuous while the pitch changes; computing
    // it from time and current pitch would make it jump.
    phase += hz / static_cast<float>(rate_);
    phase -= std::floor(phase);
  }
  return *this;
}

Sound& Sound::Add(const Noise& noise) {
  const std::size_t first = static_cast<std::size_t>(std::max(0.0f, noise.start) * static_cast<float>(rate_));
  const std::size_t count = static_cast<std::size_t>(noise.length * static_cast<float>(rate_));
  float low = 0, highState = 0, burst = 1, burstLeft = 0;
  const float highCoeff = noise.highPassHz > 0 ? OnePoleCoefficient(noise.highPassHz, rate_) : 0;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate_);
    float s = Random();
    if (noise.fromHz > 0) {
      const float cutoff = Sweep(noise.fromHz, noise.toHz > 0 ? noise.toHz : noise.fromHz, t / noise.length);
      low += OnePoleCoefficient(cutoff, rate_) * (s - low);
      s = low;
    }
    if (highCoeff > 0) {
      // The high-pass is the signal minus its own low-passed copy.
      highState += highCoeff * (s - highState);
      s -= highState;
    }
    if (noise.burstsPerSecond > 0) {
      if (burstLeft <= 0) {
        // A new grain: random loudness and a length of a few milliseconds.
        burst = (Random() + 1.0f) * 0.5f;
        // Squaring makes quiet grains more common than loud ones: 0.5 becomes 0.25.
        burst *= burst;
        // Lasts 0.5 to 1.5 times the mean spacing, so 5 to 15 ms at 100 bursts per second.
        burstLeft = (0.5f + 0.5f * (Random() + 1.0f)) / noise.burstsPerSecond;
      }
      burstLeft -= 1.0f / static_cast<float>(rate_);
      s *= burst;
    }
    samples_[first + i] += s * noise.volume * noise.envelope.Level(t, noise.length);
  }
  return *this;
}

Sound& Sound::Normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent buffer is left alone, which avoids dividing by zero.
  if (loudest > 0)
    for (float& s : samples_) s *= peak / loudest;
  return *this;
}

Sound& Sound::Edges(float seconds) {
  // Limited to half the buffer so that the two fades never overlap.
  const std::size_t n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= g;
    samples_[samples_.size() - 1 - i] *= g;
  }
  return *this;
}

PcmData Sound::ToPcm() const {
  PcmData pcm;
  pcm.sampleRate = rate_;
  pcm.channels = 1;
  pcm.samples = samples_;
  return pcm;
}

}  // namespace engine::synth

#pragma once
// A small synthesiser for the game's sound effects: layers of tones and filtered noise with
// pitch sweeps and envelopes, added into one mono buffer. Deterministic: the noise comes
// from a seeded generator, so regenerating the sounds gives the same files.
#include <cstdint>
#include <vector>

#include "engine/audio/wav.hpp"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// Attack to full level in `attack` seconds, hold, then an exponential fall with time
// constant `decay` seconds; a short release at the very end avoids a click.
struct Envelope {
  float attack = 0.005f;
  float hold = 0.0f;
  float decay = 0.1f;
  float Level(float t, float length) const;
};

struct Tone {
  float start = 0;     // seconds into the sound
  float length = 0.2f;
  float fromHz = 440;
  float toHz = 440;    // exponential sweep from fromHz to toHz over the length
  Wave wave = Wave::Sine;
  float volume = 0.5f;
  Envelope envelope;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the pitch
};

struct Noise {
  float start = 0;
  float length = 0.2f;
  float volume = 0.5f;
  // One-pole low-pass cutoff, swept from fromHz to toHz; 0 leaves the noise white.
  float fromHz = 0;
  float toHz = 0;
  float highPassHz = 0;
  Envelope envelope;
  // Grain: 0 for steady noise; otherwise the noise comes in this many random bursts per
  // second (crackle, shards).
  float burstsPerSecond = 0;
};

class Sound {
 public:
  explicit Sound(float seconds, int rate = 44100, std::uint32_t seed = 1);

  Sound& Add(const Tone& tone);
  Sound& Add(const Noise& noise);
  // Scales so the loudest sample reaches `peak`.
  Sound& Normalize(float peak = 0.9f);
  // Fades in and out over `seconds` at both ends (clickless edges).
  Sound& Edges(float seconds = 0.002f);

  int rate() const { return rate_; }
  const std::vector<float>& samples() const { return samples_; }
  PcmData ToPcm() const;

 private:
  float Random();  // uniform in [-1, 1)
  int rate_;
  std::uint32_t state_;
  std::vector<float> samples_;
};

}  // namespace engine::synth

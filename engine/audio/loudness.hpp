#pragma once
// What a sound measures: its length, its peak and RMS level, how much of it is clipped,
// and how long it takes to sound (the time to its loudest moment).
#include "engine/audio/wav.hpp"

namespace engine {

struct Loudness {
  double seconds = 0;
  float peak = 0;         // largest |sample|
  float rms = 0;          // over the whole sound
  int clipped = 0;        // samples at full scale (|s| >= 0.999)
  double peakAt = 0;      // seconds from the start to the loudest 10 ms window
  float peakDb() const;   // dBFS
  float rmsDb() const;
};

Loudness Measure(const PcmData& pcm);

}  // namespace engine

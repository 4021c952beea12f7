/*
 * Turns frame time into whole sample frames for the null output and tallies what it receives.
 */
#include "engine/audio/output.hpp"

#include "engine/audio/clip.hpp"

namespace engine {

int NullAudioOutput::FramesWanted(float dt) {
  owed_ += static_cast<double>(dt) * kMixRate;
  const int frames = static_cast<int>(owed_);
  // The fraction carries over: at 144 frames per second about 306.25 are owed each time, so
  // roughly every fourth call returns 307.
  owed_ -= frames;
  return frames;
}

void NullAudioOutput::Submit(const float* interleaved, int frames) {
  frames_ += static_cast<std::uint64_t>(frames);
  for (int f = 0; f < frames; ++f)
    if (interleaved[2 * f] != 0.0f || interleaved[2 * f + 1] != 0.0f) ++nonSilent_;
}

}  // namespace engine

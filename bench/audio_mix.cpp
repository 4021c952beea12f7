// Cost of mixing one 60 Hz frame of sound (735 stereo frames) with N voices sounding.
#include <benchmark/benchmark.h>

#include "engine/audio/mixer.hpp"

namespace {

void BM_MixOneFrame(benchmark::State& state) {
  engine::PcmData pcm;
  pcm.sampleRate = engine::kMixRate;
  pcm.channels = 1;
  // Ten seconds of quiet mono sound: at 735 frames a mix, a 60th of a second, a voice lasts about
  // 600 iterations before it runs out.
  pcm.samples.assign(engine::kMixRate * 10, 0.01f);
  const auto clip = engine::ConvertForMixing(pcm, "bench");
  engine::Mixer mixer;
  const int channel = mixer.AddChannel();
  for (int i = 0; i < state.range(0); ++i) mixer.PlayOneShot(channel, clip, 0.5f);
  std::vector<float> out(735 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), 735);
    benchmark::DoNotOptimize(out.data());
    // Once the voices have run out they are started again with the clock paused, so neither an
    // empty mixer nor the restarting is timed.
    if (mixer.voiceCount() == 0) {
      state.PauseTiming();
      for (int i = 0; i < state.range(0); ++i) mixer.PlayOneShot(channel, clip, 0.5f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();

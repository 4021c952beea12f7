// The animation's share of a frame: N walking parents (17 bones each, a cross-fade now and
// then) advanced as the animation system does it, and the clip sampling on its own.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"

namespace {

struct Crowd {
  std::unique_ptr<engine::Engine> eng;
  std::vector<engine::Animator*> animators;
  explicit Crowd(int n) {
    engine::EngineOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "sneakling-bench-anim";
    eng = std::make_unique<engine::Engine>(o);
    auto* prefab = eng->assets().Load<engine::Prefab>("prefabs/Mother");
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = engine::Instantiate(*prefab);
      go->transform().set_position({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
      animators.push_back(go->GetComponent<engine::Animator>());
      animators.back()->SetBool("Walk", true);
    }
    eng->Run(30);
  }
};

void BM_AnimatorAdvance(benchmark::State& state) {
  Crowd c(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames a tenth of the crowd switches between walking and running.
    if (++frame % 30 == 0)
      for (std::size_t i = 0; i < c.animators.size(); i += 10)
        c.animators[i]->SetBool("Run", !c.animators[i]->GetBool("Run"));
    for (engine::Animator* a : c.animators) a->Advance(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorAdvance)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ClipSample(benchmark::State& state) {
  Crowd c(0);
  auto* clip = c.eng->assets().Load<engine::AnimationClip>("anim/parent/Walk");
  float t = 0;
  engine::Quaternion q;
  for (auto _ : state) {
    t += 0.016f;
    const float ct = clip->ClipTime(t);
    for (const engine::BoneTrack& track : clip->tracks) engine::AnimationClip::SampleRotation(track, ct, q);
    benchmark::DoNotOptimize(q);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(clip->tracks.size()));
}
BENCHMARK(BM_ClipSample)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

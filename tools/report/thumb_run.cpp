/*
 * Plays one level headless with a simple steering rule in place of a plan and reports how it went.
 * RunThumb builds a session, hooks a Thumb into the engine's input phase before the scene loads,
 * then advances frames until the level ends or time runs out. On a tick with a loaded baby the
 * Thumb touches, lifts or steers, choosing its goal afresh from what stands in the scene.
 */
#include "tools/report/thumb_run.hpp"

#include <cmath>
#include <random>

#include "engine/core/transform.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/core/game_object.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/solver/level_session.hpp"

namespace report {

namespace {

class Thumb {
 public:
  Thumb(engine::Engine& eng, std::uint64_t seed) : eng_(eng), pilot_(eng), rng_(seed), seed_(seed) {
    system_ = eng_.AddSystem(engine::Phase::Input, playback::WalkthroughPlayer::kInputOrder, [this] { Tick(); });
  }
  ~Thumb() { eng_.RemoveSystem(system_); }

 private:
  void Tick() {
    Player* baby = eng_.FindObjectOfType<Player>();
    if (!baby || !baby->IsLevelLoaded()) return;
    if (!started_) {
      pilot_.Tap(pilot_.anchor());
      started_ = true;
      return;
    }
    // Only a finger that is down is lifted, so the next tick of the same freeze falls through to
    // Steer and touches again.
    if (eng_.time().timeScale() == 0.0f && pilot_.down()) {
      pilot_.Lift();
      return;
    }
    const engine::Vector3 at = baby->transform().position();
    engine::Vector3 goal = at;
    auto* object = eng_.FindObjectOfType<InteractableObject>();
    auto* bucket = eng_.FindObjectOfType<ChainReactionObject>();
    auto* finish = eng_.FindObjectOfType<Finish>();
    auto* move = baby->gameObject().GetComponent<PlayerMovement>();
    const bool carrying = baby->IsStealed() || (move && move->IsChainStarted());
    // Without the load the toy comes first, then the chain object; with it, a Finish outranks the
    // chain's end. If nothing fits, goal stays at the baby's own position.
    if (!carrying && object) goal = object->transform().position();
    else if (!carrying && bucket) goal = bucket->transform().position();
    else if (finish) goal = finish->transform().position();
    else if (bucket)
      for (engine::GameObject* end : eng_.FindGameObjectsWithTag("ChainEnd")) goal = end->transform().position();
    engine::Vector2 stick = engine::Autopilot::StickToward(at, goal, playback::WalkthroughPlayer::kReferenceYaw);
    if (seed_ != 0) {
      if (eng_.time().frameCount() % 60 == 0) lean_ = std::uniform_real_distribution<float>(-90.0f, 90.0f)(rng_);
      const float a = glm::radians(lean_), c = std::cos(a), s = std::sin(a);
      // Turns the stick by the lean without changing its length: (0, 1) leaned by 90 degrees
      // becomes (-1, 0).
      stick = {stick.x * c - stick.y * s, stick.x * s + stick.y * c};
    }
    pilot_.Steer(stick);
  }

  engine::Engine& eng_;
  engine::Autopilot pilot_;
  std::mt19937_64 rng_;
  std::uint64_t seed_;
  float lean_ = 0;
  bool started_ = false;
  int system_ = 0;
};

}  // namespace

ThumbResult RunThumb(const std::filesystem::path& contentDir, int level, std::uint64_t seed, double limitSeconds) {
  solver::LevelSession session(contentDir, level);
  // Destroyed before the session, so its destructor can still remove the system from a living
  // engine.
  Thumb thumb(session.engine(), seed);
  session.Start();
  ThumbResult r;
  while (!session.ended() && session.time() < limitSeconds) session.Frame();
  r.ended = session.ended();
  r.won = session.won();
  r.seconds = session.time();
  return r;
}

}  // namespace report

#pragma once
// A person's thumb on the joystick, headless. It sees only what the level's camera shows:
// each chaser on screen (or whose fan reaches onto it, or a runner whose cue points at it)
// with its cone and how fast it turns and walks, a reaction late. It steers along the shortest way to the toy, then the finish,
// that keeps off the cones it sees and where they will sweep in a moment, waits when none
// is free (hides instead where the level allows it and a cone comes near), and gets
// impatient. Its heading wobbles, it never pushes the stick all the way, and when time
// freezes it lifts a little late. Everything it draws comes from its seed.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/autopilot.hpp"
#include "tools/solver/level_probe.hpp"

class Chaser;
class Player;
class RunnerCue;
class ConeOfVision;

namespace human {

// One person's hand for a whole attempt, drawn from the ranges below.
struct Hand {
  double reaction = 0.3;     // seconds from what the screen shows to the thumb's answer
  float wobble = 12;         // degrees the heading wanders either side of the aim
  float reach = 0.8f;        // share of the stick's full lean
  double liftDelay = 0.7;    // seconds from a freeze to the lifted finger
  double patience = 5;       // seconds of waiting before going anyway
};
inline constexpr double kReactionMin = 0.22, kReactionMax = 0.38;
inline constexpr float kWobbleMin = 8, kWobbleMax = 18;
inline constexpr float kReachMin = 0.65f, kReachMax = 0.95f;
inline constexpr double kLiftMin = 0.5, kLiftMax = 0.9;
inline constexpr double kPatienceMin = 3, kPatienceMax = 8;

Hand DrawHand(std::mt19937_64& rng);

class HumanThumb {
 public:
  HumanThumb(engine::Engine& eng, std::uint64_t seed);
  ~HumanThumb();
  HumanThumb(const HumanThumb&) = delete;
  HumanThumb& operator=(const HumanThumb&) = delete;

  const Hand& hand() const { return hand_; }
  int freezes() const { return freezes_; }
  // Unscaled time the last freeze began (negative when there was none).
  double lastFreeze() const { return lastFreeze_; }
  // The chaser that stands nearest the baby, and whether the thumb had it on screen a
  // reaction before now; for telling how a catch happened.
  struct Near {
    const Chaser* chaser = nullptr;
    bool onScreen = false;
    bool behind = false;  // it stood behind the baby's heading
  };
  Near Nearest() const;

 private:
  struct Body {
    bool there = false, onScreen = false;
    engine::Vector2 at{0};
  };
  struct Sight {
    bool there = false;  // scanning and on screen
    solver::Cone cone;
    float eyeY = 0;
  };
  struct Frame {
    bool valid = false;
    double t = 0;
    engine::Vector2 baby{0};
    std::vector<Body> bodies;  // in the order of chasers_
    std::vector<Sight> cones;  // in the order of cones_
  };

  void Tick();
  void TakeLevel();
  void Look();
  const Frame& Seen(double ago) const;
  void MarkDanger(float babyY);
  // Steering for this frame; false when the thumb should lift (hide).
  bool Decide(const engine::Vector3& baby, engine::Vector2& stick);
  // The toy, then the finish (by a table when runners are about).
  engine::Vector2 Goal();
  float Wobble();

  engine::Engine& eng_;
  engine::Autopilot pilot_;
  std::mt19937_64 rng_;
  Hand hand_;
  int system_ = 0;
  bool started_ = false, taken_ = false;
  solver::LevelPicture layout_;  // the floor and the goals, read once the level is there
  std::vector<engine::Handle<Chaser>> chasers_;
  std::vector<bool> runner_;  // chasers without a cone, who run at the steal
  std::vector<engine::Handle<RunnerCue>> cues_;  // each runner's cue, in the order of chasers_
  std::vector<engine::Handle<ConeOfVision>> cones_;
  bool sawRunner_ = false, tableChosen_ = false, viaTable_ = false;
  engine::Vector2 table_{0};
  engine::Handle<Player> baby_;
  std::vector<Frame> frames_;  // a ring of what the screen showed, one a frame
  std::size_t head_ = 0;
  std::vector<std::uint8_t> danger_;
  solver::PlanGrid free_;  // the floor without the danger, reused
  int obstacleMask_ = 0;
  double frozeAt_ = -1, lastFreeze_ = -1, liftedAt_ = -1, waitedSince_ = -1, goAnywayUntil_ = -1;
  double nextPlan_ = 0;
  engine::Vector2 stick_{0};
  bool hideNow_ = false;
  int freezes_ = 0;
  float wobbleNow_ = 0, wobbleAim_ = 0;
  double nextWobble_ = 0;
  engine::Vector2 lastAt_{0}, heading_{0, 1};
};

}  // namespace human

#pragma once
// Plays a walkthrough's steps through the autopilot, once per frame in the input phase,
// from the moment the level's baby is there and the level has announced itself (a player
// waits for the screen too). Steps are timed in frame time, so a time freeze does not
// stall a wait or a lift.
#include <string>

#include "engine/core/handle.hpp"
#include "engine/input/autopilot.hpp"
#include "tools/playback/walkthrough.hpp"  // the file format of the steps

class Player;

namespace playback {

class WalkthroughPlayer {
 public:
  // Before the touch facility (order 100) delivers, so a step's events land this frame.
  static constexpr int kInputOrder = 0;
  enum class State { Waiting, Playing, Done, Failed };

  WalkthroughPlayer(engine::Engine& engine, Walkthrough walkthrough);
  ~WalkthroughPlayer();
  WalkthroughPlayer(const WalkthroughPlayer&) = delete;
  WalkthroughPlayer& operator=(const WalkthroughPlayer&) = delete;

  State state() const { return state_; }
  // Why it failed: the step, its number and where the baby was.
  const std::string& failure() const { return failure_; }
  std::size_t stepIndex() const { return step_; }
  // Stops pushing input; the finger stays where it is.
  void Stop();

  // The movement hands the character controller no camera turn (world axes), so the
  // stick is steered in world axes too.
  static constexpr float kReferenceYaw = 0.0f;

 private:
  void Tick();
  // Runs the current step; true when it is over and the next may start this frame.
  bool RunStep(const engine::Vector3& baby);
  void Begin(const engine::Vector3& baby);

  engine::Engine& engine_;
  Walkthrough walkthrough_;
  engine::Autopilot autopilot_;
  engine::Handle<Player> baby_;
  State state_ = State::Waiting;
  std::size_t step_ = 0;
  bool begun_ = false;
  double stepStarted_ = 0;
  std::string failure_;
  int system_ = 0;
};

}  // namespace playback

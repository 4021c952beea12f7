#pragma once
#include <cstdint>

namespace engine {

// Game time is scaled by one global time scale, written only through SetTimeScale.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Scaled frame time; inside a fixed step, the fixed step length.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  std::int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  bool inFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Frame-loop bookkeeping.
  void BeginFrame(float unscaledDt) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = (unscaledDt > kMaximumDeltaTime ? kMaximumDeltaTime : unscaledDt) * timeScale_;
    time_ += deltaTime_;
  }
  void SetInFixedStep(bool v) { inFixedStep_ = v; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
};

}  // namespace engine

#pragma once
// The animator: runs an AnimatorController on the bones under its scene object. Bones are
// descendants found by name (first in depth-first order). Switched off, it leaves the bones
// where they are, so tweens may move them; switched on, it resumes where it stopped.
#include <string>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class Animator final : public Component {
 public:
  AnimatorController* controller = nullptr;
  float speed = 1;  // multiplies every state's speed

  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;

  // Enters a state at once, without a cross-fade; a state already playing keeps its time.
  void Play(const std::string& state);
  // Enters a state at once at a normalized time (0 = its start), even if it is playing.
  void Play(const std::string& state, float normalizedTime);

  // The state being played; during a cross-fade, the state being faded to.
  const std::string& currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  // Time in the current state in clip lengths (1.5 = one and a half plays).
  float normalizedTime() const;
  bool inTransition() const { return source_ != kNoSource; }

  // Writes the pose of the current state at its current time now, without advancing or
  // checking transitions (for tools that show a moment of a clip).
  void Sample();

  // Advances by `dt` seconds of game time and writes the pose. Called by the animation
  // system every frame for enabled animators.
  void Advance(float dt);
  // Finds the bones again (after the controller or the hierarchy changed).
  void Rebind();
  Transform* FindBone(const std::string& name) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BonePose {
    Quaternion rotation{1, 0, 0, 0};
    Vector3 position{0.0f};
  };
  static constexpr int kNoSource = -1;
  static constexpr int kSnapshot = -2;

  bool EnsureBound();
  void Bind();
  int ParameterIndex(const std::string& name, AnimatorParameterType type, const char* op) const;
  void Enter(int state, float normalizedTime, float fade);
  bool CheckTransitions();
  bool CanFire(const AnimatorTransition& t) const;
  float StateLength(int state) const;
  void SampleState(int state, float seconds, std::vector<BonePose>& out) const;
  void WritePose();

  const AnimatorController* bound_ = nullptr;
  std::vector<int> values_;
  std::vector<Handle<Transform>> bones_;
  std::vector<BonePose> rest_, pose_, sourcePose_, scratch_;
  std::vector<std::vector<int>> trackBones_;  // per state: bone index of each track, -1 if absent
  int current_ = -1;
  float time_ = 0;  // seconds into the current state, after speeds
  int source_ = kNoSource;  // state faded from, or kSnapshot for a frozen pose
  float sourceTime_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  bool dirty_ = true;
};

// Per-engine list of enabled animators, advanced after the update timers and before
// navigation, with the scaled frame time.
class AnimatorSystem final : public Service {
 public:
  static constexpr int kOrder = 50;
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  std::size_t size() const { return animators_.size(); }

 private:
  void Step();
  Engine& engine_;
  int system_ = 0;
  std::vector<Animator*> animators_;
  bool needsCompaction_ = false;
};

}  // namespace engine

#pragma once
// The animation state machine asset: parameters, states with a clip and a speed, and
// transitions on parameter conditions, from one state or from any state.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/field_io.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Int };
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  nlohmann::json defaultValue;  // "default": false / 0; absent means false or 0
  int initial = 0;              // compiled: bools as 0 or 1
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  int value = 0;  // for the integer modes
  int index = -1;  // compiled: parameter index
};

struct AnimatorState {
  std::string name;
  AnimationClip* clip = nullptr;
  float speed = 1;
};

// "from": a state name, or "*" for any state. "exitTime": the state's normalized time
// (1 = one clip length) that must have passed; negative means none. "duration": seconds
// of cross-fade. A transition from any state never re-enters the state it leads to unless
// "canTransitionToSelf".
struct AnimatorTransition {
  std::string from = "*";
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0;
  float exitTime = -1;
  bool canTransitionToSelf = false;
  int fromIndex = -1;  // compiled; -1 for any state
  int toIndex = -1;
};

class AnimatorController;

// A list field of the controller; reading one schedules the controller's check, which
// needs every list and so runs once the whole file has been read.
template <class T>
struct ControllerList {
  std::vector<T> items;
  AnimatorController* owner = nullptr;
};
template <class T>
struct IsContainerField<ControllerList<T>> : std::true_type {};

// {"type": "AnimatorController", "defaultState": "Idle", "parameters": [{"name", "type":
// "Bool" | "Int", "default"}], "states": [{"name", "clip", "speed"}], "transitions": [...]}.
class AnimatorController final : public Asset {
 public:
  AnimatorController();

  ControllerList<AnimatorParameter> parameters;
  ControllerList<AnimatorState> states;
  ControllerList<AnimatorTransition> transitions;
  std::string defaultState;

  void OnEnable() override;

  bool ready() const { return compiled_; }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  int defaultStateIndex() const { return defaultIndex_; }
  // Transitions that leave state `s`, and those from any state, in file order.
  const std::vector<int>& TransitionsFrom(int s) const { return fromState_[static_cast<std::size_t>(s)]; }
  const std::vector<int>& TransitionsFromAny() const { return fromAny_; }

  // Checks names and builds the lookup tables; fails through ctx. Run by the loader.
  void Compile(LoadContext& ctx);
  void ScheduleCompile(LoadContext& ctx);

 private:
  bool compiled_ = false;
  bool compileScheduled_ = false;
  int defaultIndex_ = 0;
  std::vector<std::vector<int>> fromState_;
  std::vector<int> fromAny_;
};

template <class T>
struct FieldIO<ControllerList<T>> {
  static void Read(const nlohmann::json& j, ControllerList<T>& out, LoadContext& ctx) {
    ReadField(j, out.items, ctx);
    out.owner->ScheduleCompile(ctx);
  }
};

}  // namespace engine

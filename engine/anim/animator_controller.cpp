/*
 * Turns a controller's loaded fields into index tables, so that transitions and conditions refer
 * to states and parameters by number instead of by name. Reading a list field leads to
 * ScheduleCompile, which defers a single Compile until the other lists are in. Compile checks
 * parameters and states first, because transitions are then resolved against both. The reflection
 * blocks at the end declare which members are read from content.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/core/log.hpp"

namespace engine {

ENGINE_REFLECT_ENUM(AnimatorParameterType, {{"Bool", 0}, {"Int", 1}});
ENGINE_REFLECT_ENUM(ConditionMode, {{"If", 0}, {"IfNot", 1}, {"Equals", 2}, {"NotEqual", 3}, {"Greater", 4}, {"Less", 5}});

AnimatorController::AnimatorController() {
  // Reading a list schedules the compile through its owner, so the pointers must be set before any
  // field is read.
  parameters.owner = this;
  states.owner = this;
  transitions.owner = this;
}

int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states.items.size(); ++i)
    if (states.items[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters.items.size(); ++i)
    if (parameters.items[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::ScheduleCompile(LoadContext& ctx) {
  // Each of the three lists calls this once it is read; the flag lets only the first call queue a
  // compile.
  if (compileScheduled_) return;
  compileScheduled_ = true;
  ctx.Defer([this](LoadContext& c) { Compile(c); });
}

void AnimatorController::Compile(LoadContext& ctx) {
  // Cleared here and set again only at the very end, so a compile that fails partway leaves
  // ready() false.
  compiled_ = false;
  for (std::size_t i = 0; i < parameters.items.size(); ++i) {
    AnimatorParameter& p = parameters.items[i];
    const std::string at = fmt::format("/parameters/{}", i);
    if (p.name.empty()) ctx.FailAt(at, "a parameter needs a \"name\"");
    // FindParameter returns the first match: if entries 1 and 3 share a name, entry 3 gets back 1
    // and is rejected.
    if (FindParameter(p.name) != static_cast<int>(i)) ctx.FailAt(at, fmt::format("parameter \"{}\" is declared twice", p.name));
    const nlohmann::json& d = p.defaultValue;
    if (d.is_null()) {
      p.initial = 0;
    } else if (p.type == AnimatorParameterType::Bool && d.is_boolean()) {
      p.initial = d.get<bool>() ? 1 : 0;
    } else if (p.type == AnimatorParameterType::Int && d.is_number_integer()) {
      // Unsigned values are compared as unsigned, since one beyond the signed 64-bit range would
      // turn negative if read as signed. So 3000000000 fails against 2147483647, while -5 takes
      // the signed branch and fits.
      const bool fits = d.is_number_unsigned() ? d.get<std::uint64_t>() <= 2147483647u
                                               : d.get<std::int64_t>() >= -2147483648LL && d.get<std::int64_t>() <= 2147483647LL;
      if (!fits) ctx.FailAt(at + "/default", fmt::format("expected a 32-bit integer, found {}", d.dump()));
      p.initial = static_cast<int>(d.get<std::int64_t>());
    } else {
      ctx.FailAt(at + "/default", fmt::format("expected {} for parameter \"{}\", found {}",
                                                   p.type == AnimatorParameterType::Bool ? "true or false" : "an integer",
                                                   p.name, DescribeJson(d)));
    }
  }
  if (states.items.empty()) ctx.FailAt("/states", "a controller needs at least one state");
  for (std::size_t i = 0; i < states.items.size(); ++i) {
    const AnimatorState& s = states.items[i];
    const std::string at = fmt::format("/states/{}", i);
    if (s.name.empty()) ctx.FailAt(at, "a state needs a \"name\"");
    if (FindState(s.name) != static_cast<int>(i)) ctx.FailAt(at, fmt::format("state \"{}\" is declared twice", s.name));
    if (!s.clip) ctx.FailAt(at, fmt::format("state \"{}\" needs a \"clip\"", s.name));
  }
  // Without a defaultState the first state is used; the check above requires one to exist.
  defaultIndex_ = 0;
  if (!defaultState.empty()) {
    defaultIndex_ = FindState(defaultState);
    if (defaultIndex_ < 0) ctx.FailAt("/defaultState", fmt::format("no state is named \"{}\"", defaultState));
  }
  // Every state gets a list, even an empty one, so TransitionsFrom can index by any valid state.
  fromState_.assign(states.items.size(), {});
  fromAny_.clear();
  for (std::size_t i = 0; i < transitions.items.size(); ++i) {
    AnimatorTransition& t = transitions.items[i];
    const std::string at = fmt::format("/transitions/{}", i);
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) ctx.FailAt(at + "/to", fmt::format("no state is named \"{}\"", t.to));
    // -1 stands for any state but is also what a failed lookup returns, so the next check looks at
    // the text again to tell them apart.
    t.fromIndex = t.from == "*" ? -1 : FindState(t.from);
    if (t.from != "*" && t.fromIndex < 0)
      ctx.FailAt(at + "/from", fmt::format("no state is named \"{}\" (use \"*\" for any state)", t.from));
    if (t.duration < 0) ctx.FailAt(at + "/duration", "a cross-fade cannot last less than 0 seconds");
    if (t.conditions.empty() && t.exitTime < 0)
      ctx.FailAt(at, "a transition needs conditions or an exit time, or it would fire at once");
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
      AnimatorCondition& c = t.conditions[k];
      const std::string cat = fmt::format("{}/conditions/{}", at, k);
      c.index = FindParameter(c.parameter);
      if (c.index < 0) ctx.FailAt(cat + "/parameter", fmt::format("no parameter is named \"{}\"", c.parameter));
      const bool isBool = parameters.items[static_cast<std::size_t>(c.index)].type == AnimatorParameterType::Bool;
      const bool boolMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
      // The two flags must agree: a Bool with Greater gives true against false and fails, as does
      // an Int with If.
      if (isBool != boolMode)
        ctx.FailAt(cat + "/mode", fmt::format("parameter \"{}\" is {}; expected {}", c.parameter,
                                              isBool ? "a bool" : "an integer",
                                              isBool ? "If or IfNot" : "Equals, NotEqual, Greater or Less"));
    }
    if (t.fromIndex < 0)
      fromAny_.push_back(static_cast<int>(i));
    else
      fromState_[static_cast<std::size_t>(t.fromIndex)].push_back(static_cast<int>(i));
  }
  compiled_ = true;
}

void AnimatorController::OnEnable() {
  // Only reading a list schedules a compile, so a file with none of the three gets here uncompiled
  // without an earlier failure.
  if (!compiled_) Log::Error(fmt::format("animator controller \"{}\" has no states; it will not animate", asset_id()));
}

ENGINE_REFLECT(AnimatorParameter, "AnimatorParameter") {
  // "default" is a C++ keyword and cannot name a member, hence the explicit mapping; initial is
  // absent because Compile derives it.
  type.ENGINE_FIELD(name).ENGINE_FIELD(type).field("default", &AnimatorParameter::defaultValue);
}
ENGINE_REFLECT(AnimatorCondition, "AnimatorCondition") {
  type.ENGINE_FIELD(parameter).ENGINE_FIELD(mode).ENGINE_FIELD(value);
}
ENGINE_REFLECT(AnimatorState, "AnimatorState") {
  type.ENGINE_FIELD(name).ENGINE_FIELD(clip).ENGINE_FIELD(speed);
}
ENGINE_REFLECT(AnimatorTransition, "AnimatorTransition") {
  type.ENGINE_FIELD(from)
      .ENGINE_FIELD(to)
      .ENGINE_FIELD(conditions)
      .ENGINE_FIELD(duration)
      .ENGINE_FIELD(exitTime)
      .ENGINE_FIELD(canTransitionToSelf);
}
ENGINE_REFLECT(AnimatorController, "AnimatorController") {
  type.base<Asset>()
      .ENGINE_FIELD(parameters)
      .ENGINE_FIELD(states)
      .ENGINE_FIELD(transitions)
      .ENGINE_FIELD(defaultState);
}

}  // namespace engine

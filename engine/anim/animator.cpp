/*
 * Plays a controller's states on a hierarchy of bones. Binding turns bone names into indices
 * shared by the handle, rest and pose arrays, and copies the parameters' initial values; setters
 * and Play then change that state and mark it dirty. Once per frame the system advances each
 * listed animator: clocks move first, then at most one transition fires, then the pose is sampled,
 * blended with any fade source and written to the bones. Everything indexed depends on the bound
 * controller, so entry points bind before they touch it.
 */
#include "engine/anim/animator.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/profiler.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

namespace {
// currentState() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;

bool Holds(const AnimatorCondition& c, int v) {
  switch (c.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Equals: return v == c.value;
    case ConditionMode::NotEqual: return v != c.value;
    case ConditionMode::Greater: return v > c.value;
    case ConditionMode::Less: return v < c.value;
  }
  return false;
}

// q and -q are the same rotation; negating b when the dot product is negative makes the blend take
// the shorter arc.
Quaternion SlerpShort(const Quaternion& a, Quaternion b, float w) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, w));
}
}  // namespace

// Binding is lazy: assigning another controller takes effect at the next call that comes through
// here. On false nothing has been changed.
bool Animator::EnsureBound() {
  if (!controller || !controller->ready()) return false;
  if (bound_ != controller) Bind();
  return true;
}

// Clearing the bound pointer forces a full Bind even for the same controller, so parameters, state
// and time also return to their defaults.
void Animator::Rebind() {
  bound_ = nullptr;
  EnsureBound();
}

// Children are pushed in reverse so that the first child is popped first. The animator's own
// object is not a candidate.
Transform* Animator::FindBone(const std::string& name) const {
  std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == name) return t;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// A bone gets its index from the first track that names it, and later clips reuse it. With tracks
// Hips, Head in state 0 and Head, Tail in state 1, the maps are {0, 1} and {1, 2}.
void Animator::Bind() {
  bound_ = controller;
  values_.clear();
  for (const AnimatorParameter& p : controller->parameters.items) values_.push_back(p.initial);
  bones_.clear();
  rest_.clear();
  trackBones_.assign(controller->states.items.size(), {});
  std::vector<std::string> names;
  for (std::size_t s = 0; s < controller->states.items.size(); ++s) {
    const AnimationClip* clip = controller->states.items[s].clip;
    for (const BoneTrack& track : clip->tracks) {
      auto it = std::find(names.begin(), names.end(), track.bone);
      int index = -1;
      if (it != names.end()) {
        index = static_cast<int>(it - names.begin());
      } else if (Transform* bone = FindBone(track.bone)) {
        index = static_cast<int>(names.size());
        names.push_back(track.bone);
        bones_.emplace_back(bone);
        // The rest pose is whatever the bone holds now, so rebinding in mid-animation takes the
        // animated pose as rest.
        rest_.push_back({bone->localRotation(), bone->localPosition()});
      } else {
        Log::Warning(fmt::format("Animator on \"{}\": clip \"{}\" animates bone \"{}\", which is not under the object",
                                 gameObject().name(), clip->asset_id(), track.bone),
                     this);
      }
      // Pushed even when it is -1, to keep this list parallel to the clip's tracks.
      trackBones_[s].push_back(index);
    }
  }
  // These copies also size the buffers; SampleState copies into them without resizing.
  pose_ = rest_;
  sourcePose_ = rest_;
  scratch_ = rest_;
  current_ = controller->defaultStateIndex();
  time_ = 0;
  source_ = kNoSource;
  dirty_ = true;
}

int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type, const char* op) const {
  if (!controller || !controller->ready()) {
    Log::Warning(fmt::format("Animator on \"{}\": {}(\"{}\") without a controller", gameObject().name(), op, name), this);
    return -1;
  }
  const int i = controller->FindParameter(name);
  if (i < 0 || controller->parameters.items[static_cast<std::size_t>(i)].type != type) {
    Log::Warning(fmt::format("Animator on \"{}\": {}(\"{}\"): controller \"{}\" has no {} parameter of that name",
                             gameObject().name(), op, name, controller->asset_id(),
                             type == AnimatorParameterType::Bool ? "bool" : "integer"),
                 this);
    return -1;
  }
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
  // The index belongs to the current controller, so the values must be bound to that one before it
  // is used.
  if (i < 0 || !EnsureBound()) return;
  values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
  dirty_ = true;
}

void Animator::SetInteger(const std::string& name, int value) {
  const int i = ParameterIndex(name, AnimatorParameterType::Int, "SetInteger");
  if (i < 0 || !EnsureBound()) return;
  values_[static_cast<std::size_t>(i)] = value;
  dirty_ = true;
}

bool Animator::GetBool(const std::string& name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
  if (i < 0) return false;
  const auto k = static_cast<std::size_t>(i);
  // A const getter cannot bind, so until binding it answers with the controller's initial value.
  return (bound_ == controller ? values_[k] : controller->parameters.items[k].initial) != 0;
}

int Animator::GetInteger(const std::string& name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Int, "GetInteger");
  if (i < 0) return 0;
  const auto k = static_cast<std::size_t>(i);
  return bound_ == controller ? values_[k] : controller->parameters.items[k].initial;
}

void Animator::Play(const std::string& state) {
  if (!EnsureBound()) {
    Log::Warning(fmt::format("Animator on \"{}\": Play(\"{}\") without a controller", gameObject().name(), state), this);
    return;
  }
  const int s = controller->FindState(state);
  if (s < 0) {
    Log::Warning(fmt::format("Animator on \"{}\": Play(\"{}\"): controller \"{}\" has no state of that name",
                             gameObject().name(), state, controller->asset_id()),
                 this);
    return;
  }
  if (s == current_) {
    source_ = kNoSource;  // a fade into it ends now
    dirty_ = true;
    return;
  }
  Enter(s, 0, 0);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!EnsureBound()) return;
  const int s = controller->FindState(state);
  if (s < 0) {
    Play(state);  // reports the unknown name
    return;
  }
  Enter(s, normalizedTime, 0);
}

const std::string& Animator::currentState() const {
  if (!controller || !controller->ready()) return kNoState;
  const int s = bound_ == controller ? current_ : controller->defaultStateIndex();
  return controller->states.items[static_cast<std::size_t>(s)].name;
}

float Animator::StateLength(int state) const {
  const AnimationClip* clip = controller->states.items[static_cast<std::size_t>(state)].clip;
  // The floor keeps normalizedTime() from dividing by zero for a clip of length 0.
  return std::max(clip->length, 1e-4f);
}

float Animator::normalizedTime() const {
  if (bound_ != controller || !controller || current_ < 0) return 0;
  // Not wrapped for loops: 3 s into a 2 s clip gives 1.5, which lets exit times above 1 work.
  return time_ / StateLength(current_);
}

// A first fade keeps its source state playing. If A to B is interrupted by C, the last A/B mix is
// frozen and C fades in from it, so the bones don't jump.
void Animator::Enter(int state, float normalizedTime, float fade) {
  if (fade > 0) {
    if (source_ == kNoSource) {
      source_ = current_;
      sourceTime_ = time_;
    } else {
      sourcePose_ = pose_;  // interrupted fade: continue from what is shown
      source_ = kSnapshot;
    }
    fadeElapsed_ = 0;
    fadeDuration_ = fade;
  } else {
    source_ = kNoSource;
  }
  current_ = state;
  time_ = normalizedTime * StateLength(state);
  dirty_ = true;
}

// All conditions must hold; an empty list passes, leaving the exit time as the only gate.
bool Animator::CanFire(const AnimatorTransition& t) const {
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (!Holds(c, values_[static_cast<std::size_t>(c.index)])) return false;
  return true;
}

// Transitions from any state take precedence, then list order decides. It returns after the first
// that fires, because Enter has changed the current state.
bool Animator::CheckTransitions() {
  const auto& all = controller->transitions.items;
  for (int i : controller->TransitionsFromAny()) {
    const AnimatorTransition& t = all[static_cast<std::size_t>(i)];
    if (t.toIndex == current_ && !t.canTransitionToSelf) continue;
    if (CanFire(t)) {
      Enter(t.toIndex, 0, t.duration);
      return true;
    }
  }
  for (int i : controller->TransitionsFrom(current_)) {
    const AnimatorTransition& t = all[static_cast<std::size_t>(i)];
    if (CanFire(t)) {
      Enter(t.toIndex, 0, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!EnsureBound()) return;
  const float step = dt * speed;
  // A dirty animator goes on even with a zero step, so a parameter set while time is stopped can
  // still fire a transition and show its pose.
  if (step <= 0 && !dirty_) return;  // time stands still: so do the bones
  const auto& states = controller->states.items;
  // State speed scales the clip clock but not the fade. With dt 0.02, speed 2 and state speed 0.5,
  // the clip moves 0.02 s and the fade 0.04 s.
  time_ += step * states[static_cast<std::size_t>(current_)].speed;
  if (source_ >= 0) sourceTime_ += step * states[static_cast<std::size_t>(source_)].speed;
  if (source_ != kNoSource) {
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) source_ = kNoSource;
  }
  // Runs after the clocks so exit times see this frame's time, and before WritePose so a new state
  // shows in the same frame.
  CheckTransitions();
  WritePose();
  dirty_ = false;
}

void Animator::Sample() {
  if (!EnsureBound()) return;
  WritePose();
}

void Animator::SampleState(int state, float seconds, std::vector<BonePose>& out) const {
  // Starting from rest means a bone this clip has no keys for returns to its rest pose instead of
  // keeping another state's.
  std::copy(rest_.begin(), rest_.end(), out.begin());
  const AnimationClip* clip = controller->states.items[static_cast<std::size_t>(state)].clip;
  const float t = clip->ClipTime(seconds);
  const std::vector<int>& map = trackBones_[static_cast<std::size_t>(state)];
  for (std::size_t k = 0; k < clip->tracks.size(); ++k) {
    const int b = map[k];
    if (b < 0) continue;
    BonePose& p = out[static_cast<std::size_t>(b)];
    AnimationClip::SampleRotation(clip->tracks[k], t, p.rotation);
    AnimationClip::SamplePosition(clip->tracks[k], t, p.position);
  }
}

void Animator::WritePose() {
  SampleState(current_, time_, pose_);
  if (source_ != kNoSource) {
    // Weight of the current state: 0.1 s into a 0.4 s fade gives 0.25. The duration is above zero
    // whenever a source is set, as Enter ensures.
    const float w = math::Clamp01(fadeElapsed_ / fadeDuration_);
    if (source_ >= 0) SampleState(source_, sourceTime_, scratch_);
    const std::vector<BonePose>& from = source_ >= 0 ? scratch_ : sourcePose_;
    for (std::size_t i = 0; i < pose_.size(); ++i) {
      pose_[i].rotation = SlerpShort(from[i].rotation, pose_[i].rotation, w);
      pose_[i].position = glm::mix(from[i].position, pose_[i].position, w);
    }
  }
  // Unchanged bones keep their transform version, so caches downstream stay valid.
  const std::uint64_t batch = Transform::BeginBatch();
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (Transform* bone = bones_[i].get()) bone->SetLocalPoseIn(batch, pose_[i].position, pose_[i].rotation);
}

void Animator::OnEnable() {
  Engine::Get().GetService<AnimatorSystem>().Add(this);
  // Bound with the object's activation (usually a load), not in the first step it animates:
  // binding finds bones by name and builds its tables.
  EnsureBound();
}

// Must not assume that an engine or its animator system still exists, as during teardown.
void Animator::OnDisable() {
  if (Engine::HasCurrent())
    if (auto* system = Engine::Get().FindService<AnimatorSystem>()) system->Remove(this);
}

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  system_ = engine_.AddSystem(Phase::PostUpdate, kOrder, [this] { Step(); });
}

// The registered callback captures this, so it has to go before the object does.
AnimatorSystem::~AnimatorSystem() { engine_.RemoveSystem(system_); }

void AnimatorSystem::Add(Animator* a) { animators_.push_back(a); }

// Slots are nulled, not erased, so an animator switched off while Step is looping doesn't shift
// the others.
void AnimatorSystem::Remove(Animator* a) {
  for (auto& slot : animators_)
    if (slot == a) {
      slot = nullptr;
      needsCompaction_ = true;
    }
}

void AnimatorSystem::Step() {
  PhaseTimer timer(FramePhase::Animation);
  const float dt = engine_.time().deltaTime();
  // The count is fixed up front: animators added during the loop wait for the next step, and
  // indexing survives a reallocation.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  if (needsCompaction_) {
    std::erase(animators_, nullptr);
    needsCompaction_ = false;
  }
}

ENGINE_REFLECT(Animator, "Animator") {
  // The cast picks the one-argument overload of Play.
  type.base<Component>()
      .ENGINE_FIELD(controller)
      .ENGINE_FIELD(speed)
      .method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
      .ENGINE_METHOD(Rebind);
}

}  // namespace engine

/*
 * Drives the game: owns the scenes, assets, prefs, services and timers, and advances them one
 * Frame at a time. A frame finishes loads, reads input, runs pending starts, fixed steps, updates,
 * pollers, timers, late updates and rendering, and then EndFrame carries out the queued destroys.
 * Work asked for during a pass is mostly queued, and entries are blanked rather than erased, so
 * that lists can be walked by index while callbacks change them. Compaction follows each pass.
 */
#include "engine/core/engine.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/profiler.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/frame_streams.hpp"

namespace engine {

namespace {
// The engine built last. Each engine remembers the one before it and puts it back when destroyed,
// so nested engines must end in reverse order of construction.
Engine* g_current = nullptr;
}

Engine& Engine::Get() {
  if (!g_current) throw std::logic_error("no engine instance is current");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// The counter is shared by the whole process, so a slot number means the same in every engine.
std::size_t Engine::NewServiceSlot() {
  static std::size_t next = 0;
  return next++;
}

// The callbacks of the engine's timers, each in a slot reused once its timer is over. A
// handle outliving the engine keeps the table, and finds every entry ended.
class Engine::TimerTable : public rx::Disposable::Table {
 public:
  struct Slot {
    Callback fn;
    // Grows at each release. A handle made at generation 3 no longer matches once the slot has
    // moved on to 4, so it cannot end the timer that took the slot next.
    std::uint32_t generation = 0;
  };
  explicit TimerTable(std::size_t reserved) {
    slots_.reserve(reserved);
    free_.reserve(reserved);
  }
  std::uint32_t Add(Callback fn) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].fn = std::move(fn);
    return index;
  }
  // The reference holds only until the next Add, which may move the slots.
  Slot& slot(std::uint32_t index) { return slots_[index]; }
  // The timer left its queue: the slot is free for the next one.
  void Release(std::uint32_t index) {
    slots_[index].fn = nullptr;
    ++slots_[index].generation;
    free_.push_back(index);
  }
  void EndAll() {
    for (Slot& s : slots_) s.fn = nullptr;
  }
  void End(std::uint32_t index, std::uint32_t generation) override {
    // Only the callback is dropped. The slot stays taken until the timer leaves its queue, because
    // the queued entry still names it.
    if (index < slots_.size() && slots_[index].generation == generation) slots_[index].fn = nullptr;
  }
  bool Ended(std::uint32_t index, std::uint32_t generation) const override {
    return index >= slots_.size() || slots_[index].generation != generation || !slots_[index].fn;
  }

 private:
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), previous_(g_current), random_(options_.seed) {
  g_current = this;
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  prefs_ = Prefs(dataDir_ / "prefs.json", options_.dataHeldBy);
  prefs_.durable = options_.durableSaves;
  assets_ = std::make_unique<Assets>(options_.contentDir);
  scenes_ = std::make_unique<SceneManager>(*this);
  project_.Load(options_.contentDir / "project.json");
  if (options_.loadBuildList) scenes_->LoadBuildList();
  // Searches of the object tree during play find their stacks ready, and the list of them
  // does not move under a search nested up to kVisitDepths deep.
  visitStacks_.reserve(kVisitDepths);
  visitStacks_.resize(2);
  for (auto& stack : visitStacks_) stack.reserve(512);
  timerTable_ = std::make_shared<TimerTable>(kReservedTimers);
  orderedTimers_.reserve(kReservedTimers);
  timers_.reserve(kReservedTimers);
  heldTimers_.reserve(kReservedTimers);
}

// Scenes go first, while services and assets are still there for the destroy hooks. Prefs are
// saved after those hooks, and services then end from last to first.
Engine::~Engine() {
  scenes_->DestroyAll();
  if (prefs_.NeedsSave()) prefs_.Save();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // Gone from the slots first: a later service's teardown may look for this one.
    std::replace(serviceSlots_.begin(), serviceSlots_.end(), *it, static_cast<Service*>(nullptr));
    for (auto s = services_.begin(); s != services_.end(); ++s)
      if (s->second.get() == *it) {
        services_.erase(s);
        break;
      }
  }
  scenes_.reset();
  assets_.reset();
  // A timer's handle may outlive the engine; what its callback holds may not.
  timerTable_->EndAll();
  g_current = previous_;
}

int Engine::AddSystem(Phase phase, int order, std::function<void()> fn) {
  auto& list = systems_[static_cast<int>(phase)];
  const int id = nextSystemId_++;
  // Kept sorted by order, and a new system goes after those of equal order: adding 10 to 0, 10, 20
  // puts it third.
  auto it = list.begin();
  while (it != list.end() && it->order <= order) ++it;
  list.insert(it, System{id, order, std::move(fn)});
  return id;
}

void Engine::RemoveSystem(int id) {
  for (auto& list : systems_) std::erase_if(list, [id](const System& s) { return s.id == id; });
}

void Engine::RunPhase(Phase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i].fn();
}

rx::Disposable Engine::Schedule(double seconds, Callback fn) {
  const std::uint32_t slot = timerTable_->Add(std::move(fn));
  const std::uint32_t generation = timerTable_->slot(slot).generation;
  // A negative delay counts as zero. The frame number lets RunTimers hold back a timer started in
  // the frame it is running.
  Timer t{time_.time() + (seconds > 0 ? seconds : 0), time_.frameCount(), timerSeq_++, slot, generation};
  // A timer due no earlier than the last queued one is appended to a sorted queue, which avoids
  // the heap's cost; the others go to the heap. With 1.0 and 2.0 queued, 2.5 is appended and 1.5
  // goes to the heap.
  if (orderedTimers_.size() == orderedHead_ || orderedTimers_.back().due <= t.due) {
    orderedTimers_.push_back(t);
  } else {
    timers_.push_back(t);
    std::push_heap(timers_.begin(), timers_.end(), std::greater<Timer>());
  }
  return rx::Disposable::ForEntry(timerTable_, slot, generation);
}

bool Engine::PopDueTimer(double until, Timer& out) {
  const bool queued = orderedHead_ < orderedTimers_.size();
  // Takes whichever front comes first in the order of Timer, and the queue's when neither is
  // greater.
  const bool fromQueue = queued && (timers_.empty() || !(orderedTimers_[orderedHead_] > timers_.front()));
  if (fromQueue) {
    if (orderedTimers_[orderedHead_].due > until) return false;
    out = orderedTimers_[orderedHead_++];
    // Emptied, or mostly read: the room at the front is used again.
    if (orderedHead_ == orderedTimers_.size()) {
      orderedTimers_.clear();
      orderedHead_ = 0;
    } else if (orderedHead_ >= 64 && orderedHead_ * 2 >= orderedTimers_.size()) {
      // At least half has been read here, so no more entries are moved than were popped: with 64
      // of 128 read, 64 move down.
      orderedTimers_.erase(orderedTimers_.begin(), orderedTimers_.begin() + static_cast<std::ptrdiff_t>(orderedHead_));
      orderedHead_ = 0;
    }
    return true;
  }
  if (timers_.empty() || timers_.front().due > until) return false;
  std::pop_heap(timers_.begin(), timers_.end(), std::greater<Timer>());
  out = timers_.back();
  timers_.pop_back();
  return true;
}

void Engine::RunTimers() {
  // A small tolerance absorbs float steps adding up to a due time (180 x 1/120 = 1.5).
  constexpr double kEpsilon = 1e-6;
  const double now = time_.time();
  const std::int64_t frame = time_.frameCount();
  heldTimers_.clear();
  Timer t;
  while (PopDueTimer(now + kEpsilon, t)) {
    // Without this, a callback that schedules itself again with no delay would keep the loop from
    // ending.
    if (t.frame >= frame) {
      heldTimers_.push_back(t);  // started this frame: waits for the next
      continue;
    }
    // Out of its slot before it runs: it may schedule timers of its own, or dispose itself.
    Callback fn = std::move(timerTable_->slot(t.slot).fn);
    // Released before the call, so the timer's handle already reads as ended while its callback
    // runs, and a timer scheduled there may take the same slot.
    timerTable_->Release(t.slot);
    // A disposed timer still leaves its queue at its due time, but with an empty callback.
    if (fn) fn();
  }
  for (const Timer& held : heldTimers_) {
    // Put back only after the loop, which would otherwise pop them again. They go to the heap
    // because the sorted queue may already end with a later timer.
    timers_.push_back(held);
    std::push_heap(timers_.begin(), timers_.end(), std::greater<Timer>());
  }
}

rx::Disposable Engine::AddPoller(std::function<void()> poll) {
  const std::uint64_t id = nextPoller_++;
  auto fn = std::make_shared<std::function<void()>>(std::move(poll));
  pollers_.emplace_back(id, fn);
  std::weak_ptr<std::function<void()>> weak = fn;
  // Disposal only empties the function; Frame erases the entry after its pass. The weak pointer
  // makes a handle that outlives the entry do nothing.
  return rx::Disposable::Create([weak] {
    if (auto f = weak.lock()) *f = nullptr;
  });
}

void Engine::RegisterEnabled(Component* c) {
  c->state().enabledSlot = static_cast<int>(enabled_.size());
  enabled_.push_back(c);
}

void Engine::UnregisterEnabled(Component* c) {
  int& slot = c->state().enabledSlot;
  if (slot < 0) return;
  // Blanked, not erased: ForEachEnabled may be walking the list by index, and the slots of later
  // components must stay right.
  enabled_[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  enabledNeedsCompaction_ = true;
}

void Engine::CompactEnabled() {
  if (!enabledNeedsCompaction_) return;
  std::erase(enabled_, nullptr);
  for (std::size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->state().enabledSlot = static_cast<int>(i);
  enabledNeedsCompaction_ = false;
}

void Engine::QueueStart(Component* c) { pendingStarts_.push_back(c); }

void Engine::RunPendingStarts() {
  // Repeats until nothing is queued, so a component enabled by another's Start is started in this
  // same call.
  while (!pendingStarts_.empty()) {
    // Swapped with a kept buffer: starts queued by these starts wait for the next round.
    std::vector<Handle<Component>>& batch = startBatch_;
    batch.clear();
    batch.swap(pendingStarts_);
    for (const Handle<Component>& h : batch) {
      Component* c = h.get();
      if (!c) continue;  // destroyed before its first frame
      auto& st = c->state();
      // Cleared even when the start is skipped below, so a component that was switched off in the
      // meantime is not left marked as queued.
      st.startQueued = false;
      if (st.started || st.destroyed || !st.enabledCalled) continue;
      st.started = true;
      c->Start();
    }
  }
}

void Engine::QueueDestroy(Object* o) {
  // Marked at once, so searches skip the object from now on, though it is destroyed only in
  // EndFrame.
  if (auto* go = dynamic_cast<GameObject*>(o)) go->MarkPendingDestroy();
  pendingDestroys_.emplace_back(o);
}

template <class Fn>
void Engine::ForEachEnabled(unsigned hook, Fn&& fn) {
  // The count is fixed up front, so components enabled during the pass wait for the next one.
  const std::size_t n = enabled_.size();
  if (Profiler* profiler = Profiler::Active()) {
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = enabled_[i];
      if (!c || !c->state().started || (c->state().inherited & hook)) continue;
      const std::type_info& type = typeid(*c);
      const auto start = Profiler::Clock::now();
      fn(*c);
      // A hook found empty just now was no work of its type.
      if (c->state().inherited & hook) continue;
      profiler->AddComponent(
          type, std::chrono::duration_cast<std::chrono::nanoseconds>(Profiler::Clock::now() - start).count());
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = enabled_[i];
      if (c && c->state().started && !(c->state().inherited & hook)) fn(*c);
    }
  }
  CompactEnabled();
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime();
  int steps = 0;
  // Time left over carries to the next frame: 2.5 steps' worth runs two steps and keeps half. The
  // small tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7 && steps < 16) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    time_.SetInFixedStep(true);
    {
      PhaseTimer timer(FramePhase::Physics);
      RunPhase(Phase::FixedStep);
    }
    {
      PhaseTimer timer(FramePhase::FixedUpdate);
      ForEachEnabled(Component::State::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    }
    time_.SetInFixedStep(false);
  }
  // After 16 steps the remaining time is dropped, so one very long frame does not burden the
  // following ones with catching up.
  if (steps == 16) fixedAccumulator_ = 0;
}

void Engine::Frame(float unscaledDt) {
  Profiler* profiler = Profiler::Active();
  if (profiler) profiler->BeginFrame();
  const std::int64_t loadsBefore = scenes_->loadsCompleted();
  inFrame_ = true;
  time_.BeginFrame(unscaledDt);
  {
    PhaseTimer timer(FramePhase::Loads);
    scenes_->CompletePendingAsync();
  }
  {
    PhaseTimer timer(FramePhase::Input);
    RunPhase(Phase::Input);
  }
  {
    PhaseTimer timer(FramePhase::Starts);
    RunPendingStarts();
  }
  RunFixedSteps();
  {
    PhaseTimer timer(FramePhase::Starts);
    // A second round for components enabled during the fixed steps, so that they start before this
    // frame's Update.
    RunPendingStarts();
  }
  {
    PhaseTimer timer(FramePhase::Update);
    ForEachEnabled(Component::State::kUpdate, [](Component& c) { c.Update(); });
  }
  {
    PhaseTimer timer(FramePhase::UpdateStreams);
    everyUpdate_.OnNext(rx::Unit{});
    // Pollers added during the pass first run in the next frame.
    const std::size_t n = pollers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The shared pointer is copied because a poll may add another poller, which can move the
      // list while this function runs.
      auto fn = pollers_[i].second;
      if (*fn) (*fn)();
    }
    std::erase_if(pollers_, [](const auto& p) { return !*p.second; });
  }
  {
    PhaseTimer timer(FramePhase::Timers);
    RunTimers();
  }
  {
    PhaseTimer timer(FramePhase::PostUpdate);
    RunPhase(Phase::PostUpdate);
  }
  {
    PhaseTimer timer(FramePhase::LateUpdate);
    ForEachEnabled(Component::State::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  }
  {
    PhaseTimer timer(FramePhase::LateStreams);
    everyLateUpdate_.OnNext(rx::Unit{});
  }
  {
    PhaseTimer timer(FramePhase::Render);
    RunPhase(Phase::Render);
  }
  {
    PhaseTimer timer(FramePhase::EndOfFrame);
    EndFrame();
  }
  inFrame_ = false;
  if (profiler) profiler->EndFrame(scenes_->loadsCompleted() != loadsBefore);
}

void Engine::EndFrame() {
  RunPhase(Phase::EndOfFrame);
  // Destroy hooks may queue further destroys; these are carried out in the same frame.
  while (!pendingDestroys_.empty()) {
    std::vector<Handle<Object>>& batch = destroyBatch_;
    batch.clear();
    batch.swap(pendingDestroys_);
    for (auto& h : batch) {
      Object* o = h.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        go->DestroyNow();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        // A Transform is not destroyed on its own, and a component queued twice is handled once.
        if (dynamic_cast<Transform*>(c) || c->state().destroyed) continue;
        GameObject& owner = c->gameObject();
        if (c->state().enabledCalled) {
          // Cleared before the hook, so the component no longer counts as enabled while OnDisable
          // runs.
          c->state().enabledCalled = false;
          UnregisterEnabled(c);
          c->RunOnDisable();
        }
        c->MarkDestroyed();
        owner.RemoveDestroyedComponents();
      }
    }
  }
  CompactEnabled();
  scenes_->FreeDestroyed();
  scenes_->RunDeferredLoads();
  // Saved last, so changes made by the destroy hooks and the deferred loads of this frame are
  // included.
  if (prefs_.NeedsSave()) prefs_.Save();
}

void Engine::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Frame(dt);
}

// Walks each scene depth first, parents before children, until the visitor returns false. The
// scene kept across loads comes last, and is not searched if the visitor has already stopped.
void Engine::VisitObjectsImpl(bool includeInactive, bool (*visit)(void*, GameObject&), void* context) {
  // A stack per nesting depth (a visit may search again), kept between calls.
  if (visitDepth_ == visitStacks_.size()) visitStacks_.emplace_back();
  std::vector<GameObject*>& stack = visitStacks_[visitDepth_];
  ++visitDepth_;
  auto visitScene = [&](const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
      stack.assign(1, root);
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping an object skips everything below it, as its children are never pushed.
        if (g->pendingDestroy() || g->destroyed()) continue;
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (!visit(context, *g)) return false;
        const auto& kids = g->transform().children();
        // Pushed in reverse so that they are popped in order: children A, B, C go on as C, B, A,
        // and A is visited first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
      }
    }
    return true;
  };
  bool going = true;
  for (auto& scene : scenes_->scenes())
    if (!(going = visitScene(*scene))) break;
  if (going)
    if (Scene* kept = scenes_->dontDestroyOnLoadScene()) visitScene(*kept);
  stack.clear();
  --visitDepth_;
}

// Returns the first match in visiting order, or null. Inactive objects are not found.
GameObject* Engine::FindGameObject(const std::string& name) {
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject& g) {
    if (g.name() == name) found = &g;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  VisitObjects(false, [&](GameObject& g) {
    if (g.CompareTag(tag)) out.push_back(&g);
    return true;
  });
  return out;
}

}  // namespace engine

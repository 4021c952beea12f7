#pragma once
// The engine instance: frame loop, time, random source, preferences, assets and scenes.
// One is current at a time; tests make a fresh one each.
#include <filesystem>
#include <functional>
#include <memory>
#include <deque>
#include <queue>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.hpp"
#include "engine/core/callback.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/project.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

class Component;
class GameObject;

struct EngineOptions {
  std::filesystem::path contentDir = SNEAKLING_CONTENT_DIR;
  std::filesystem::path dataDir;  // empty: DefaultDataDir()
  std::uint64_t seed = 1;
  bool headless = true;
  bool loadBuildList = true;
  // Saved data survives a crash of the machine; off for scratch folders (tools, tests).
  bool durableSaves = true;
  // Another writer that the folder lock cannot see holds the saved data (another tab of the
  // page): named here, and this game plays on it read-only.
  std::string dataHeldBy;
};

// Systems that engine modules plug into the frame loop, in this order within a frame.
enum class Phase {
  Input,        // platform events, touch, joystick
  FixedStep,    // once per fixed step, before the fixed updates (physics)
  PostUpdate,   // after update streams and timers (tweens, then navigation)
  Render,       // after the late updates and after-update streams
  EndOfFrame,
};

// Something an engine module keeps per engine instance (the physics world, the renderer).
class Service {
 public:
  virtual ~Service() = default;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Prefs& prefs() { return prefs_; }
  Assets& assets() { return *assets_; }
  SceneManager& scenes() { return *scenes_; }
  Project& project() { return project_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs one frame of `unscaledDt` seconds in the order of the frame loop.
  void Frame(float unscaledDt);
  // Runs `frames` frames of `dt` each.
  void Run(int frames, float dt = 1.0f / 60.0f);
  bool inFrame() const { return inFrame_; }

  // A module's per-engine state, made on first use.
  // Each service type has a slot number, so that a lookup is an index, not a hash.
  template <class T>
  T& GetService() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<T&>(*serviceSlots_[slot]);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace(typeid(T), std::move(owned));
    serviceOrder_.push_back(&ref);
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = &ref;
    return ref;
  }
  template <class T>
  T* FindService() {
    const std::size_t slot = ServiceSlot<T>();
    return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
  }

  // Plugs a system into a phase; lower order runs first. Returns an id for removal.
  int AddSystem(Phase phase, int order, std::function<void()> fn);
  void RemoveSystem(int id);

  // Scaled-time timers: due after `seconds` of game time, never in the frame they start.
  // Scheduling allocates nothing while fewer than kReservedTimers wait and the callable
  // fits a Callback.
  static constexpr std::size_t kReservedTimers = 256;
  rx::Disposable Schedule(double seconds, Callback fn);
  std::size_t pendingTimers() const { return timers_.size() + orderedTimers_.size() - orderedHead_; }

  rx::Subject<rx::Unit>& everyUpdate() { return everyUpdate_; }
  rx::Subject<rx::Unit>& everyLateUpdate() { return everyLateUpdate_; }
  rx::Disposable AddPoller(std::function<void()> poll);

  // Component bookkeeping (called by GameObject and Component).
  void RegisterEnabled(Component* c);
  void UnregisterEnabled(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object* o);
  void RunPendingStarts();

  // Every component of type T (or a subtype) on active objects of the open scenes.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](GameObject& go) {
      found = FirstOn<T>(go);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](GameObject& go) {
      AllOn<T>(go, out);
      return true;
    });
    return out;
  }
  GameObject* FindGameObject(const std::string& name);
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Visits objects of the open scenes in scene and hierarchy order; stop by returning false.
  // Allocates nothing once its buffers have grown.
  template <class Visit>
  void VisitObjects(bool includeInactive, Visit&& visit) {
    VisitObjectsImpl(includeInactive, [](void* v, GameObject& go) -> bool { return (*static_cast<std::remove_reference_t<Visit>*>(v))(go); },
                     const_cast<void*>(static_cast<const void*>(&visit)));
  }

 private:
  static std::size_t NewServiceSlot();
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NewServiceSlot();
    return slot;
  }
  template <class T>
  static T* FirstOn(GameObject& go);
  template <class T>
  static void AllOn(GameObject& go, std::vector<T*>& out);

  // A waiting timer names its callback's slot in the timer table.
  struct Timer {
    double due;
    std::int64_t frame;
    std::uint64_t seq;
    std::uint32_t slot;
    std::uint32_t generation;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  class TimerTable;
  struct System {
    int id;
    int order;
    std::function<void()> fn;
  };
  void RunPhase(Phase phase);
  void CompactEnabled();
  void RunTimers();
  void RunFixedSteps();
  void EndFrame();
  template <class Fn>
  void ForEachEnabled(unsigned hook, Fn&& fn);
  void VisitObjectsImpl(bool includeInactive, bool (*visit)(void*, GameObject&), void* context);
  static constexpr std::size_t kVisitDepths = 8;
  std::vector<std::vector<GameObject*>> visitStacks_;
  std::size_t visitDepth_ = 0;

  EngineOptions options_;
  Engine* previous_ = nullptr;
  std::filesystem::path dataDir_;
  Time time_;
  Random random_;
  Prefs prefs_;
  Project project_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceOrder_;
  std::vector<Service*> serviceSlots_;
  std::vector<System> systems_[5];
  int nextSystemId_ = 1;

  std::vector<Component*> enabled_;
  bool enabledNeedsCompaction_ = false;
  // Weak: a component destroyed or unloaded with its scene before its first frame leaves
  // an empty handle here, not a freed pointer.
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Object>> pendingDestroys_;
  std::vector<Handle<Component>> startBatch_;  // kept buffers of the two queues above
  std::vector<Handle<Object>> destroyBatch_;
  // Timers due in the order they were made (the usual case: one delay, many raises) wait in
  // a queue; the others in a min-heap on (due, seq). The next due is the first of the two.
  // The queue is a vector read from orderedHead_, so it keeps its room.
  std::vector<Timer> orderedTimers_;
  std::size_t orderedHead_ = 0;
  std::vector<Timer> timers_;
  std::shared_ptr<TimerTable> timerTable_;
  bool PopDueTimer(double until, Timer& out);
  std::uint64_t timerSeq_ = 0;
  std::vector<Timer> heldTimers_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;

  rx::Subject<rx::Unit> everyUpdate_;
  rx::Subject<rx::Unit> everyLateUpdate_;
  std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> pollers_;
  std::uint64_t nextPoller_ = 1;
};

}  // namespace engine

#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
T* Engine::FirstOn(GameObject& go) {
  return go.GetComponent<T>();
}
template <class T>
void Engine::AllOn(GameObject& go, std::vector<T*>& out) {
  for (T* t : go.GetComponents<T>()) out.push_back(t);
}

// Shorthands for the current engine.
inline Time& GameTime() { return Engine::Get().time(); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
}  // namespace engine

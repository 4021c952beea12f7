#pragma once
// A process-wide frame profiler: time per frame phase and per component type (mean, 99th
// percentile, share of the frame), frames in which a scene arrived apart from the steady
// ones, and, where a program installs an allocation counter, heap allocations per frame.
// Off unless enabled; every probe is then one branch on a null pointer. Recording keeps no
// per-frame history beyond a short ring for the graph: percentiles come from histograms,
// so a steady frame stays free of allocations with the profiler on.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

enum class FramePhase {
  Loads,          // asynchronous scene loads completing
  Input,          // platform events, touch, joystick
  Starts,         // first-frame hooks
  Physics,        // fixed-step systems: bodies, Bullet, motors, contacts
  FixedUpdate,
  Update,
  UpdateStreams,  // per-frame streams and value observations
  Timers,
  PostUpdate,     // tweens, navigation
  Animation,      // animators (inside the post-update phase, counted apart from it)
  LateUpdate,
  LateStreams,    // after-update streams (cones of vision)
  Render,
  EndOfFrame,     // destroys, deferred loads, saved data
  kCount
};
const char* FramePhaseName(FramePhase phase);

class PhaseTimer;

// Log-spaced buckets from 10 ns to about 30 s, 4 % apart: percentiles within 4 %.
class TimeHistogram {
 public:
  void Add(std::int64_t ns);
  double Percentile(double p) const;  // in ns
  double Mean() const { return count_ ? static_cast<double>(sum_) / static_cast<double>(count_) : 0.0; }
  std::int64_t count() const { return count_; }
  std::int64_t sum() const { return sum_; }
  std::int64_t max() const { return max_; }
  void Clear();

 private:
  static constexpr int kBuckets = 560;
  std::array<std::int32_t, kBuckets> buckets_{};
  std::int64_t count_ = 0, sum_ = 0, max_ = 0;
};

class Profiler {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kGraphFrames = 240;
  // Room for every component type a game has, so a type first seen mid-level allocates nothing.
  static constexpr std::size_t kReservedTypes = 128;
  Profiler() { types_.reserve(kReservedTypes); }

  // The process's profiler while enabled, else null.
  static Profiler* Active() { return active_; }
  static Profiler& Enable();
  static void Disable();
  // A counter of heap allocations so far (a benchmark's replaced operator new).
  static void SetAllocationCounter(long (*counter)());

  // Frames begun since enabled, and whether one is running (allocation tracing in benchmarks).
  std::int64_t framesBegun() const { return framesBegun_; }
  bool inFrame() const { return inFrame_; }

  void BeginFrame();
  // `loaded`: a scene arrived in this frame, which then counts apart from the steady ones.
  void EndFrame(bool loaded);
  void AddPhase(FramePhase phase, std::int64_t ns, long allocations);
  void AddComponent(const std::type_info& type, std::int64_t ns);
  // What the renderer asked of the GPU for one frame's scene.
  void AddRenderWork(int drawCalls, int triangles, int stateChanges);

  struct Figure {
    std::string name;
    double meanUs = 0, p99Us = 0, share = 0;  // share of the steady frames' total time
    double allocsPerFrame = 0;                // phases only, with a counter installed
  };
  struct RenderWork {
    std::int64_t frames = 0;  // frames drawn; none headless
    double drawCallsMean = 0, trianglesMean = 0, stateChangesMean = 0;
    int drawCallsMax = 0, trianglesMax = 0, stateChangesMax = 0;
  };
  struct Summary {
    std::int64_t steadyFrames = 0, loadFrames = 0;
    double frameMeanUs = 0, frameP99Us = 0, frameMaxUs = 0;
    double loadMeanUs = 0, loadMaxUs = 0;
    double allocsPerSteadyFrame = -1;  // -1: no counter installed
    long maxAllocsInASteadyFrame = 0;
    std::vector<Figure> phases;      // in frame order
    std::vector<Figure> components;  // by total time, most first
    RenderWork render;
  };
  Summary Summarize() const;
  // A printable table of Summarize().
  std::string Report() const;
  // The last frame times in microseconds, oldest first (for the overlay's graph).
  void RecentFrames(std::array<float, kGraphFrames>& out, int& count) const;
  void Clear();

 private:
  friend class PhaseTimer;
  static Profiler* active_;
  static long (*allocations_)();

  struct PhaseStats {
    TimeHistogram time;
    std::int64_t frameNs = 0;
    long frameAllocs = 0;
    long allocs = 0;
  };
  struct TypeStats {
    const std::type_info* type;
    TimeHistogram time;  // per frame in which it ran
    std::int64_t frameNs = 0;
    bool ranThisFrame = false;
  };
  std::int64_t framesBegun_ = 0;
  bool inFrame_ = false;
  PhaseTimer* openTimer_ = nullptr;
  Clock::time_point frameStart_;
  long frameStartAllocs_ = 0;
  std::array<PhaseStats, static_cast<std::size_t>(FramePhase::kCount)> phases_;
  std::vector<TypeStats> types_;
  TimeHistogram steady_, loads_;
  long steadyAllocs_ = 0, maxSteadyAllocs_ = 0;
  RenderWork render_;
  std::int64_t drawCallsSum_ = 0, trianglesSum_ = 0, stateChangesSum_ = 0;
  std::array<float, kGraphFrames> ring_{};
  int ringNext_ = 0, ringCount_ = 0;
};

// Times a block into a phase of the active profiler; nothing when none is active. A timer
// opened inside another phase's timer counts for its own phase only: the outer one leaves
// the inner one's time and allocations out.
class PhaseTimer {
 public:
  explicit PhaseTimer(FramePhase phase);
  ~PhaseTimer();
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  Profiler* profiler_;
  FramePhase phase_;
  Profiler::Clock::time_point start_;
  long allocs_ = 0;
  PhaseTimer* outer_ = nullptr;
  std::int64_t innerNs_ = 0;
  long innerAllocs_ = 0;
};

// Times a block as work of a component type (for work that runs outside the component
// hooks, such as a stream subscription).
class ComponentTimer {
 public:
  explicit ComponentTimer(const std::type_info& type)
      : profiler_(Profiler::Active()), type_(type) {
    if (profiler_) start_ = Profiler::Clock::now();
  }
  ~ComponentTimer() {
    if (profiler_)
      profiler_->AddComponent(
          type_, std::chrono::duration_cast<std::chrono::nanoseconds>(Profiler::Clock::now() - start_).count());
  }
  ComponentTimer(const ComponentTimer&) = delete;
  ComponentTimer& operator=(const ComponentTimer&) = delete;

 private:
  Profiler* profiler_;
  const std::type_info& type_;
  Profiler::Clock::time_point start_;
};

}  // namespace engine

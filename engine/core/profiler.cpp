/*
 * Gathers timings in two stages: timers add nanoseconds to per-frame tallies in the active
 * profiler, and EndFrame folds those tallies into histograms or, for a load frame, drops them.
 * Summarize turns the histograms into means, percentiles and shares in microseconds, and Report
 * prints that result. BeginFrame has to come before its EndFrame, because the frame's length and
 * allocations are differences from what it recorded. The active pointer and the allocation counter
 * are shared by the whole process, while the figures belong to one profiler object.
 */
#include "engine/core/profiler.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {

namespace {

constexpr double kFirstBucketNs = 10;
constexpr double kBucketRatio = 1.04;
const double kLogRatio = std::log(kBucketRatio);

std::int64_t Ns(Profiler::Clock::duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); }

// The demangler returns a malloc'd buffer, hence std::free as the deleter; if demangling fails,
// the raw type name is used.
std::string TypeName(const std::type_info& type) {
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : type.name();
#else
  std::string s = type.name();
#endif
  // The namespaces say little in a table: keep the last name.
  const auto colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

// Owns the profiler; active_ is only a plain pointer to the same object, which the probes test.
std::unique_ptr<Profiler> g_profiler;

}  // namespace

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Loads: return "scene loads";
    case FramePhase::Input: return "input";
    case FramePhase::Starts: return "starts";
    case FramePhase::Physics: return "physics";
    case FramePhase::FixedUpdate: return "fixed updates";
    case FramePhase::Update: return "updates";
    case FramePhase::UpdateStreams: return "update streams";
    case FramePhase::Timers: return "timers";
    case FramePhase::PostUpdate: return "tweens, navigation";
    case FramePhase::Animation: return "animation";
    case FramePhase::LateUpdate: return "late updates";
    case FramePhase::LateStreams: return "late streams";
    case FramePhase::Render: return "render";
    case FramePhase::EndOfFrame: return "end of frame";
    case FramePhase::kCount: break;
  }
  return "?";
}

// Bucket 0 takes values up to 10 ns, and bucket b from 1 up starts at 10 * 1.04^(b-1). For 100 ns,
// log(10) / log(1.04) is 58.7, so it lands in bucket 59, which starts at about 97.3 ns. Anything
// past the last boundary goes into the final bucket.
void TimeHistogram::Add(std::int64_t ns) {
  const double v = static_cast<double>(std::max<std::int64_t>(ns, 0));
  int b = v <= kFirstBucketNs ? 0 : static_cast<int>(std::log(v / kFirstBucketNs) / kLogRatio) + 1;
  b = std::min(b, kBuckets - 1);
  ++buckets_[static_cast<std::size_t>(b)];
  ++count_;
  sum_ += ns;
  max_ = std::max(max_, ns);
}

double TimeHistogram::Percentile(double p) const {
  if (count_ == 0) return 0;
  const auto rank = static_cast<std::int64_t>(std::ceil(p * static_cast<double>(count_)));
  std::int64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<std::size_t>(b)];
    if (seen >= std::max<std::int64_t>(rank, 1)) {
      if (b == 0) return std::min(kFirstBucketNs, static_cast<double>(max_));
      // This bucket has no upper bound, so it has no middle; the recorded maximum stands in.
      if (b == kBuckets - 1) return static_cast<double>(max_);  // the overflow bucket
      // The bucket's geometric middle, never past the largest value seen.
      const double lo = kFirstBucketNs * std::pow(kBucketRatio, b - 1);
      return std::min(lo * std::sqrt(kBucketRatio), static_cast<double>(max_));
    }
  }
  return static_cast<double>(max_);
}

void TimeHistogram::Clear() { *this = TimeHistogram(); }

Profiler* Profiler::active_ = nullptr;
long (*Profiler::allocations_)() = nullptr;

// Calling this again while enabled keeps the same profiler and the figures gathered so far.
Profiler& Profiler::Enable() {
  if (!g_profiler) g_profiler = std::make_unique<Profiler>();
  active_ = g_profiler.get();
  return *active_;
}

// Discards all figures. No timer may be open here, since each keeps the pointer it took at
// construction and uses it in its destructor.
void Profiler::Disable() {
  active_ = nullptr;
  g_profiler.reset();
}

void Profiler::SetAllocationCounter(long (*counter)()) { allocations_ = counter; }

void Profiler::BeginFrame() {
  ++framesBegun_;
  inFrame_ = true;
  // The counter is read before the clock here, and after it in EndFrame, so its own cost stays out
  // of the frame time.
  frameStartAllocs_ = allocations_ ? allocations_() : 0;
  frameStart_ = Clock::now();
}

void Profiler::EndFrame(bool loaded) {
  inFrame_ = false;
  const std::int64_t total = Ns(Clock::now() - frameStart_);
  const long allocs = allocations_ ? allocations_() - frameStartAllocs_ : 0;
  // Load frames are reported apart: their phases and components would swamp the steady ones.
  if (loaded) {
    loads_.Add(total);
  } else {
    steady_.Add(total);
    steadyAllocs_ += allocs;
    maxSteadyAllocs_ = std::max(maxSteadyAllocs_, allocs);
    // Every phase gets one sample per steady frame, even a zero, so its mean is over all steady
    // frames. A component type gets a sample only when it ran.
    for (PhaseStats& p : phases_) {
      p.time.Add(p.frameNs);
      p.allocs += p.frameAllocs;
    }
    for (TypeStats& t : types_)
      if (t.ranThisFrame) t.time.Add(t.frameNs);
  }
  // Reset after load frames too, or their tallies would leak into the next steady frame.
  for (PhaseStats& p : phases_) {
    p.frameNs = 0;
    p.frameAllocs = 0;
  }
  for (TypeStats& t : types_) {
    t.frameNs = 0;
    t.ranThisFrame = false;
  }
  // The graph includes load frames, unlike the steady figures.
  ring_[static_cast<std::size_t>(ringNext_)] = static_cast<float>(static_cast<double>(total) / 1000.0);
  ringNext_ = (ringNext_ + 1) % kGraphFrames;
  ringCount_ = std::min(ringCount_ + 1, kGraphFrames);
}

// Adds rather than assigns, so a phase timed in several pieces within a frame counts as their
// total.
void Profiler::AddPhase(FramePhase phase, std::int64_t ns, long allocations) {
  PhaseStats& p = phases_[static_cast<std::size_t>(phase)];
  p.frameNs += ns;
  p.frameAllocs += allocations;
}

void Profiler::AddComponent(const std::type_info& type, std::int64_t ns) {
  // A linear look: a level has a few dozen component types, and a map would allocate a
  // node for each one first seen.
  TypeStats* found = nullptr;
  for (TypeStats& t : types_)
    if (*t.type == type) {
      found = &t;
      break;
    }
  // Stays within the reserved room up to kReservedTypes types; beyond that the vector reallocates.
  if (!found) found = &types_.emplace_back(TypeStats{&type, {}, 0, false});
  TypeStats& t = *found;
  t.frameNs += ns;
  t.ranThisFrame = true;
}

void Profiler::AddRenderWork(int drawCalls, int triangles, int stateChanges) {
  ++render_.frames;
  drawCallsSum_ += drawCalls;
  trianglesSum_ += triangles;
  stateChangesSum_ += stateChanges;
  render_.drawCallsMax = std::max(render_.drawCallsMax, drawCalls);
  render_.trianglesMax = std::max(render_.trianglesMax, triangles);
  render_.stateChangesMax = std::max(render_.stateChangesMax, stateChanges);
}

// Leaves the profiler unchanged. With no steady frames the divisors below are raised to 1, so the
// figures come out as 0 instead of dividing by zero.
Profiler::Summary Profiler::Summarize() const {
  Summary s;
  s.render = render_;
  if (render_.frames > 0) {
    const double n = static_cast<double>(render_.frames);
    s.render.drawCallsMean = static_cast<double>(drawCallsSum_) / n;
    s.render.trianglesMean = static_cast<double>(trianglesSum_) / n;
    s.render.stateChangesMean = static_cast<double>(stateChangesSum_) / n;
  }
  s.steadyFrames = steady_.count();
  s.loadFrames = loads_.count();
  s.frameMeanUs = steady_.Mean() / 1000;
  s.frameP99Us = steady_.Percentile(0.99) / 1000;
  s.frameMaxUs = static_cast<double>(steady_.max()) / 1000;
  s.loadMeanUs = loads_.Mean() / 1000;
  s.loadMaxUs = static_cast<double>(loads_.max()) / 1000;
  const double frames = static_cast<double>(std::max<std::int64_t>(s.steadyFrames, 1));
  // Without a counter the field keeps its -1, which Report tests to leave the allocation figures
  // out.
  if (allocations_) s.allocsPerSteadyFrame = static_cast<double>(steadyAllocs_) / frames;
  s.maxAllocsInASteadyFrame = maxSteadyAllocs_;
  const double total = static_cast<double>(std::max<std::int64_t>(steady_.sum(), 1));
  for (std::size_t i = 0; i < phases_.size(); ++i) {
    const PhaseStats& p = phases_[i];
    s.phases.push_back({FramePhaseName(static_cast<FramePhase>(i)), p.time.Mean() / 1000,
                        p.time.Percentile(0.99) / 1000, static_cast<double>(p.time.sum()) / total,
                        static_cast<double>(p.allocs) / frames});
  }
  // A type that took 50 us in 10 of 100 steady frames gets a mean of 5 us, but a p99 near 50 us,
  // since its histogram holds only the frames in which it ran.
  for (const TypeStats& t : types_) {
    // Mean over every steady frame, so that the means add up like the phases do.
    s.components.push_back({TypeName(*t.type), static_cast<double>(t.time.sum()) / frames / 1000,
                            t.time.Percentile(0.99) / 1000, static_cast<double>(t.time.sum()) / total, 0});
  }
  std::sort(s.components.begin(), s.components.end(),
            [](const Figure& a, const Figure& b) { return a.share > b.share; });
  return s;
}

std::string Profiler::Report() const {
  const Summary s = Summarize();
  std::string out = fmt::format("profile: {} steady frames, mean {:.1f} us, p99 {:.1f} us, max {:.1f} us\n",
                                s.steadyFrames, s.frameMeanUs, s.frameP99Us, s.frameMaxUs);
  if (s.loadFrames > 0)
    out += fmt::format("  {} frames with a scene arriving: mean {:.2f} ms, max {:.2f} ms\n", s.loadFrames,
                       s.loadMeanUs / 1000, s.loadMaxUs / 1000);
  if (s.allocsPerSteadyFrame >= 0)
    out += fmt::format("  heap allocations per steady frame: {:.2f} (most in one frame: {})\n",
                       s.allocsPerSteadyFrame, s.maxAllocsInASteadyFrame);
  if (s.render.frames > 0)
    out += fmt::format("  per drawn frame (mean, most): {:.1f}, {} draw calls; {:.0f}, {} triangles; {:.1f}, {} state changes\n",
                       s.render.drawCallsMean, s.render.drawCallsMax, s.render.trianglesMean, s.render.trianglesMax,
                       s.render.stateChangesMean, s.render.stateChangesMax);
  // Column widths in the heading and the rows must match: the share is 7 wide plus its percent
  // sign, under a heading of 8.
  auto table = [&out, &s](const char* title, const std::vector<Figure>& rows, bool allocs) {
    out += fmt::format("  {:<28}{:>10}{:>10}{:>8}{}\n", title, "mean us", "p99 us", "share",
                       allocs && s.allocsPerSteadyFrame >= 0 ? "  allocs/frame" : "");
    for (const Figure& f : rows) {
      // Leaves out rows with neither time nor allocations, such as phases that never ran.
      if (f.meanUs <= 0 && f.allocsPerFrame <= 0) continue;
      out += fmt::format("  {:<28}{:>10.2f}{:>10.2f}{:>7.1f}%", f.name, f.meanUs, f.p99Us, f.share * 100);
      if (allocs && s.allocsPerSteadyFrame >= 0) out += fmt::format("{:>14.2f}", f.allocsPerFrame);
      out += "\n";
    }
  };
  table("phase", s.phases, true);
  if (!s.components.empty()) table("component type", s.components, false);
  return out;
}

void Profiler::RecentFrames(std::array<float, kGraphFrames>& out, int& count) const {
  count = ringCount_;
  // Finds the oldest entry; adding kGraphFrames keeps the dividend from going negative. With a
  // full ring and ringNext_ at 5 it gives 5, the slot due to be overwritten next. Only the first
  // `count` elements of `out` are written.
  const int first = (ringNext_ - ringCount_ + kGraphFrames) % kGraphFrames;
  for (int i = 0; i < ringCount_; ++i) out[static_cast<std::size_t>(i)] = ring_[static_cast<std::size_t>((first + i) % kGraphFrames)];
}

void Profiler::Clear() {
  for (PhaseStats& p : phases_) p = PhaseStats();
  // Keeps the known types and the vector's storage, so recording them again needs no new entries.
  for (TypeStats& t : types_) t = TypeStats{t.type, {}, 0, false};
  steady_.Clear();
  loads_.Clear();
  steadyAllocs_ = maxSteadyAllocs_ = 0;
  render_ = {};
  drawCallsSum_ = trianglesSum_ = stateChangesSum_ = 0;
  ringNext_ = ringCount_ = 0;
}

PhaseTimer::PhaseTimer(FramePhase phase) : profiler_(Profiler::Active()), phase_(phase) {
  if (!profiler_) return;
  // Open timers form a stack linked through outer_, with openTimer_ at its top.
  outer_ = profiler_->openTimer_;
  profiler_->openTimer_ = this;
  allocs_ = Profiler::allocations_ ? Profiler::allocations_() : 0;
  start_ = Profiler::Clock::now();
}

PhaseTimer::~PhaseTimer() {
  if (!profiler_) return;
  const std::int64_t ns = Ns(Profiler::Clock::now() - start_);
  const long allocs = Profiler::allocations_ ? Profiler::allocations_() - allocs_ : 0;
  // Books only this timer's own share: a 10 us block with a 4 us timer inside it records 6 us.
  profiler_->AddPhase(phase_, ns - innerNs_, allocs - innerAllocs_);
  profiler_->openTimer_ = outer_;
  if (outer_) {
    // Passes up the full time, not the reduced one, because it already covers deeper timers.
    // Timers must close in reverse order of opening, as scoped locals do, for the stack to hold.
    outer_->innerNs_ += ns;
    outer_->innerAllocs_ += allocs;
  }
}

}  // namespace engine

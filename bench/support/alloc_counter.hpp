#pragma once
// Counts heap allocations by replacing the global allocator; include it in exactly one
// file of a benchmark program. AllocationsSince(before) over a run of frames says whether a
// steady frame allocates.
// With SNEAKLING_ALLOC_TRACE=N (or N:M) set, every allocation inside profiled frames N to
// N+2 (or to M) prints its call stack to stderr (resolve with addr2line -Cfe on the program).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/profiler.hpp"

namespace bench {
inline std::atomic<long> g_allocations{0};
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

inline void TraceAllocation() {
  static const char* setting = std::getenv("SNEAKLING_ALLOC_TRACE");
  static const long from = setting ? std::atol(setting) : -1L;
  static const long to = [] {
    const char* colon = setting ? std::strchr(setting, ':') : nullptr;
    return colon ? std::atol(colon + 1) : from + 2;
  }();
  thread_local bool tracing = false;
  if (from < 0 || tracing) return;
  const engine::Profiler* p = engine::Profiler::Active();
  if (!p || !p->inFrame() || p->framesBegun() < from || p->framesBegun() > to) return;
  tracing = true;
  void* frames[16];
  const int n = backtrace(frames, 16);
  backtrace_symbols_fd(frames, n, 2);
  const char end[] = "--\n";
  [[maybe_unused]] const auto w = write(2, end, sizeof end - 1);
  tracing = false;
}
}  // namespace bench

// GCC sees malloc and free through the inlined operators and would warn about a mismatch
// that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  bench::TraceAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

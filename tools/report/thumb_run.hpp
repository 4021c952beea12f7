#pragma once
// Attempts a player makes without a plan, headless. The straight run: run at the object,
// then straight for the finish once it is in hand, and answer a freeze by lifting the
// finger for a frame and touching again. A random thumb: the same, but every second the
// thumb leans up to 90 degrees off the straight line, at random (seeded).
#include <cstdint>
#include <filesystem>

namespace report {

struct ThumbResult {
  bool ended = false, won = false;
  double seconds = 0;
};

// `seed` 0 is the straight run.
ThumbResult RunThumb(const std::filesystem::path& contentDir, int level, std::uint64_t seed, double limitSeconds = 60);

}  // namespace report

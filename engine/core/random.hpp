#pragma once
#include <cstdint>
#include <random>

namespace engine {

enum class Ends { Inclusive, Exclusive };

// Seeded random source; a headless run is a pure function of its seed and input.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }

  // Integer in [min, max) (the usual game-engine contract); min when the range is empty.
  int Range(int minInclusive, int maxExclusive) { return Int(minInclusive, maxExclusive, Ends::Exclusive); }
  // Float in [min, max], both ends included.
  float Range(float minInclusive, float maxInclusive) { return Float(minInclusive, maxInclusive, Ends::Inclusive); }
  // Integer between lo (always included) and hi (included or not, as `hiEnd` says).
  int Int(int lo, int hi, Ends hiEnd);
  // Float between lo (always included) and hi (included or not, as `hiEnd` says).
  float Float(float lo, float hi, Ends hiEnd);
  float Value01() { return Float(0.0f, 1.0f, Ends::Inclusive); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine

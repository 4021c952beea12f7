#include "engine/core/random.hpp"

#include <cmath>

namespace engine {

int Random::Int(int lo, int hi, Ends hiEnd) {
  const int top = hiEnd == Ends::Exclusive ? hi - 1 : hi;
  if (top <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, top)(gen_);
}

float Random::Float(float lo, float hi, Ends hiEnd) {
  if (hi <= lo) return lo;
  // 24 random bits give every float step of [0, 1] exactly, so the inclusive end is reachable.
  const std::uint64_t bits = gen_() >> 40;
  constexpr double kSteps = double(1u << 24);
  const double u = hiEnd == Ends::Inclusive ? double(bits) / (kSteps - 1.0) : double(bits) / kSteps;
  const float v = static_cast<float>(lo + (double(hi) - lo) * u);
  if (hiEnd == Ends::Exclusive && v >= hi) return std::nextafter(hi, lo);
  return v > hi ? hi : v;
}

}  // namespace engine

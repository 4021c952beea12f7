#include "engine/input/haptics.hpp"

#include <array>
#include <cmath>

#include "engine/core/field_io.hpp"

namespace engine {

// Silent steps count too: the success pattern lasts 0.04 + 0.06 + 0.05 = 0.15 seconds.
float HapticPattern::duration() const {
  float total = 0;
  for (const HapticStep& s : steps) total += s.seconds;
  return total;
}

// Uses up t step by step. For success, t = 0.12 loses 0.04 and 0.06, and the remaining 0.02 falls
// in the last step, strength 1. A time on a boundary belongs to the next step; before the start
// and after the end the strength is 0.
float HapticPattern::StrengthAt(float t) const {
  if (t < 0) return 0;
  for (const HapticStep& s : steps) {
    if (t < s.seconds) return s.strength;
    t -= s.seconds;
  }
  return 0;
}

// Rows are indexed by the enum's value, so their order must follow it. The table is static, which
// keeps the pattern pointers held in requests valid.
const HapticPattern& PatternOf(HapticKind kind) {
  // Modelled on the phone's notification and impact feedback: notifications are short
  // sequences, impacts one tap whose strength and length follow the weight.
  static const std::array<HapticPattern, kHapticKindCount> patterns = {{
      {{{0.010f, 0.35f}}},                                                        // selection
      {{{0.040f, 0.60f}, {0.060f, 0}, {0.050f, 1.00f}}},                          // success
      {{{0.050f, 0.90f}, {0.080f, 0}, {0.040f, 0.60f}}},                          // warning
      {{{0.050f, 0.80f}, {0.050f, 0}, {0.050f, 0.80f}, {0.050f, 0}, {0.080f, 1.00f}}},  // failure
      {{{0.020f, 0.40f}}},                                                        // light impact
      {{{0.030f, 0.65f}}},                                                        // medium impact
      {{{0.040f, 1.00f}}},                                                        // heavy impact
      {{{0.015f, 0.90f}}},                                                        // rigid impact
      {{{0.050f, 0.45f}}},                                                        // soft impact
      {{}},                                                                       // none
  }};
  const int i = static_cast<int>(kind);
  // A value outside the enum falls back to the empty pattern.
  return patterns[i >= 0 && i < kHapticKindCount ? i : static_cast<int>(HapticKind::None)];
}

std::vector<int> VibrationOf(const HapticPattern& pattern) {
  std::vector<int> out;
  double pending = 0;  // the current run's seconds, not yet rounded
  bool on = true;      // the list starts with a buzz
  for (const HapticStep& s : pattern.steps) {
    const bool buzz = s.strength > 0;
    if (out.empty() && pending == 0 && !buzz) continue;  // a leading pause waits for nothing
    if (buzz != on) {
      out.push_back(static_cast<int>(std::lround(pending * 1000.0)));
      pending = 0;
      on = buzz;
    }
    pending += s.seconds;
  }
  if (on && pending > 0) out.push_back(static_cast<int>(std::lround(pending * 1000.0)));
  return out;
}

int RecordingHaptics::CountOf(HapticKind kind) const {
  int n = 0;
  for (const HapticEvent& r : requests_) n += r.kind == kind ? 1 : 0;
  return n;
}

float PulseHaptics::StrengthAt(double now) const {
  if (!has_ || !last_.pattern) return 0;
  // The difference is taken in double before narrowing, so precision holds late in a long session.
  // Dividing by kSlowdown stretches the pattern by that factor.
  return last_.pattern->StrengthAt(static_cast<float>(now - last_.time) / kSlowdown);
}

Haptics::Haptics(Engine& engine) : engine_(engine) {
  // The patterns are built here, at load, not at the first pulse in the middle of play.
  PatternOf(HapticKind::None);
  if (engine.options().headless)
    backend_ = std::make_unique<RecordingHaptics>();
  else
    backend_ = MakeDeviceHaptics();
}

Haptics& Haptics::Get() { return Engine::Get().GetService<Haptics>(); }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  // A null backend is ignored, so Play can use backend_ without a check.
  if (backend) backend_ = std::move(backend);
}

void Haptics::Play(HapticKind kind) {
  const HapticEvent request{kind, &PatternOf(kind), engine_.time().unscaledTime()};
  backend_->Play(request);
  requests_.OnNext(request);
}

// These numbers must agree with the row order in PatternOf.
ENGINE_REFLECT_ENUM(HapticKind, {{"Selection", 0},
                                 {"Success", 1},
                                 {"Warning", 2},
                                 {"Failure", 3},
                                 {"LightImpact", 4},
                                 {"MediumImpact", 5},
                                 {"HeavyImpact", 6},
                                 {"RigidImpact", 7},
                                 {"SoftImpact", 8},
                                 {"None", 9}});

}  // namespace engine

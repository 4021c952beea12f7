#pragma once
// The haptics facility: plays a pattern of a given kind. The backend renders it (the web
// backend vibrates, the desktop shows a pulse at the screen edge, headless records it);
// every request is also published so that a view can follow it.
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

enum class HapticKind {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};
inline constexpr int kHapticKindCount = 10;

// One step of a pattern: `strength` in [0, 1] for `seconds`; strength 0 is a pause.
struct HapticStep {
  float seconds;
  float strength;
};

struct HapticPattern {
  std::vector<HapticStep> steps;
  float duration() const;
  // Strength `t` seconds after the start; 0 before, in pauses and after the end.
  float StrengthAt(float t) const;
};

// The pattern of each kind; None is empty. An out-of-range kind reads as None.
const HapticPattern& PatternOf(HapticKind kind);

struct HapticEvent {
  HapticKind kind;
  const HapticPattern* pattern;
  double time;  // unscaled seconds: haptics play during a time freeze too
};

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // The device's start-up call for a pattern engine; may be called more than once.
  virtual void Initialise() = 0;
  virtual void Play(const HapticEvent& request) = 0;
};

// Headless: keeps every request, in order.
class RecordingHaptics : public HapticsBackend {
 public:
  // Room for a long run's requests, so one during play does not allocate.
  RecordingHaptics() { requests_.reserve(1024); }
  void Initialise() override { ++initialisations_; }
  void Play(const HapticEvent& request) override { requests_.push_back(request); }
  const std::vector<HapticEvent>& requests() const { return requests_; }
  int initialisations() const { return initialisations_; }
  int CountOf(HapticKind kind) const;
  void Clear() { requests_.clear(); }

 private:
  std::vector<HapticEvent> requests_;
  int initialisations_ = 0;
};

// Desktop: remembers the last request so the renderer can draw its pulse at the screen
// edge. The pattern is played back slowed down, or a 10 ms tap would last under a frame.
class PulseHaptics : public HapticsBackend {
 public:
  static constexpr float kSlowdown = 5;
  void Initialise() override {}
  void Play(const HapticEvent& request) override { last_ = request; has_ = true; }
  // Pulse strength in [0, 1] at unscaled time `now`.
  float StrengthAt(double now) const;
  HapticKind lastKind() const { return last_.kind; }

 private:
  HapticEvent last_{HapticKind::None, nullptr, 0};
  bool has_ = false;
};

// The haptics of this build's backend: the screen-edge pulse on the desktop, the phone's
// vibration in a browser.
std::unique_ptr<HapticsBackend> MakeDeviceHaptics();

// A pattern as a vibrate list (navigator.vibrate): alternating on and off times in
// milliseconds, starting with on; steps of the same kind are joined and a trailing pause
// dropped. Vibration has one strength, so a step's strength only tells buzz from pause.
std::vector<int> VibrationOf(const HapticPattern& pattern);

class Haptics : public Service {
 public:
  // Headless engines record; others use the device's (MakeDeviceHaptics).
  explicit Haptics(Engine& engine);
  static Haptics& Get();

  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  HapticsBackend& backend() { return *backend_; }
  // The backend as a given type, or null.
  template <class T>
  T* backendAs() {
    return dynamic_cast<T*>(backend_.get());
  }

  void Initialise() { backend_->Initialise(); }
  void Play(HapticKind kind);

  const rx::Subject<HapticEvent>& requests() const { return requests_; }

 private:
  Engine& engine_;
  std::unique_ptr<HapticsBackend> backend_;
  rx::Subject<HapticEvent> requests_;
};

}  // namespace engine

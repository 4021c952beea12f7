#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/hook.hpp"
#include "engine/rx/disposable.hpp"

namespace engine {

// After `delay` seconds of scaled time from Start, logs `message` and calls its hook.
// The small demonstration of timers, hooks and the log.
class Announcer final : public Component {
 public:
  std::string message = "hello";
  float delay = 1.0f;
  Hook onAnnounced;

  void Start() override;
  void OnDestroy() override { pending_.Dispose(); }
  void Announce();

 private:
  rx::Disposable pending_;
};

}  // namespace engine

#pragma once
// --profile: the frame profiler runs for the whole run, whatever the mode, and its table
// (time per frame phase and per component type) is printed when the program ends. In a
// window the overlay (F3) starts shown.
#include <CLI/CLI.hpp>

namespace engine {
class Engine;
}

namespace app {

class ProfileFlag {
 public:
  explicit ProfileFlag(CLI::App& app);
  ~ProfileFlag();
  // After parsing: turns the profiler on when asked for.
  void Start();
  // In a window, after the renderer is made: F3 works, and --profile shows the overlay.
  void InstallOverlay(engine::Engine& engine) const;

 private:
  bool on_ = false;
};

}  // namespace app

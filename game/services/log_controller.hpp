#pragma once
// Switches the default logger off once the first scene of the run has loaded, right after
// saying so. The executable installs it at start-up; developers keep the log with --log.
namespace engine {
class Engine;
}

namespace GameAssets::Scripts {

class LogController {
 public:
  static void Install(engine::Engine& engine);

 private:
  static void SetupLogging();
};

}  // namespace GameAssets::Scripts

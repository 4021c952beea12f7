#pragma once
// A fresh engine per test: fixture content, a temporary data folder, log captured.
#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::filesystem::path MakeTempDir(const std::string& stem);

// The last level a test that walks the shipped levels measures: the highest level file in
// the content's levels folder, or SNEAKLING_LAST_LEVEL when set (to measure fewer).
int LastLevelMeasured();

class TestEngine {
 public:
  explicit TestEngine(std::filesystem::path contentDir = SNEAKLING_FIXTURES_DIR, std::uint64_t seed = 1);
  ~TestEngine();
  Engine& operator*() { return *engine_; }
  Engine* operator->() { return engine_.get(); }
  Engine& get() { return *engine_; }
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Runs frames of 1/60 s.
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }
  // Runs frames until `seconds` of unscaled time have passed.
  void Seconds(double seconds);

 private:
  std::filesystem::path dataDir_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine

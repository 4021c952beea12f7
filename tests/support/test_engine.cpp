/*
 * Gives a test an engine of its own on a fresh temporary data folder, and removes both when the
 * test ends. The folder is made before the engine, which is handed its path.
 */
#include "tests/support/test_engine.hpp"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/levels/level_scene.hpp"

namespace engine {

std::filesystem::path MakeTempDir(const std::string& stem) {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test programs apart, the counter the folders within one.
  auto dir = std::filesystem::temp_directory_path() /
             ("sneakling-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int LastLevelMeasured() {
  // A value that is not a positive number falls through to the content folder.
  if (const char* last = std::getenv("SNEAKLING_LAST_LEVEL"); last && *last)
    if (const int n = std::atoi(last); n > 0) return n;
  const std::vector<levels::LevelFiles> shipped = levels::ListLevels(SNEAKLING_CONTENT_DIR);
  return shipped.empty() ? 0 : shipped.back().number;
}

TestEngine::TestEngine(std::filesystem::path contentDir, std::uint64_t seed) : dataDir_(MakeTempDir("data")) {
  Log::SetEcho(false);
  Log::SetEnabled(true);
  EngineOptions o;
  o.contentDir = std::move(contentDir);
  o.dataDir = dataDir_;
  o.durableSaves = false;  // the folder goes with the test
  o.seed = seed;
  engine_ = std::make_unique<Engine>(o);
}

TestEngine::~TestEngine() {
  // The engine goes first, while its data folder still exists.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void TestEngine::Seconds(double seconds) {
  // Rounds to the nearest frame: 0.6 s gives 36.5, cut to 36.
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  Frames(frames);
}

}  // namespace engine


#include "tests/support/test_engine.hpp"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace engine {

std::filesystem::path MakeTempDir(const std::string& stem) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("sneakling-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int LastLevelMeasured(int checked) {
  const char* last = std::getenv("SNEAKLING_LAST_LEVEL");
  if (!last || !*last) return checked;
  const int n = std::atoi(last);
  return n > 0 ? n : checked;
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
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void TestEngine::Seconds(double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  Frames(frames);
}

}  // namespace engine


#include "tests/support/test_engine.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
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

int LastLevelMeasured() {
  if (const char* last = std::getenv("SNEAKLING_LAST_LEVEL"); last && *last)
    if (const int n = std::atoi(last); n > 0) return n;
  int highest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SNEAKLING_CONTENT_DIR) / "levels")) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 10 && name.rfind("Level", 0) == 0 && name.substr(name.size() - 5) == ".json")
      highest = std::max(highest, std::atoi(name.c_str() + 5));
  }
  return highest;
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


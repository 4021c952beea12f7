// What a newcomer sees first: the game started bare on a machine without a display, and a
// windowed run without --log, print what happened and no library's own chatter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/gl_driver.hpp"  // a windowed run opens the GL driver in a child
#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Sets or clears environment variables for the scope of a test.
class Environment {
 public:
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

Ran Sneakling(const std::string& args) { return RunSneakling(args, true, 0, 30); }

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

TEST(FrontDoor, WithoutADisplayTheGameSaysSoInOneLineAndFails) {
  const auto data = MakeTempDir("front-door");
  Environment env;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_RUNTIME_DIR"})
    env.Set(name, nullptr);
  const Ran r = Sneakling("--data-dir " + data.string());
  EXPECT_NE(r.status, 124) << "still running an invisible window after 30 s";
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_EQ(Lines(r.out), 1) << r.out;
  EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << "the way out is named\n" << r.out;
  std::filesystem::remove_all(data);
}

TEST(FrontDoor, AWindowedRunWithoutLogPrintsNoLibraryNoise) {
  const auto data = MakeTempDir("front-door");
  Environment env;
  env.Set("SDL_VIDEODRIVER", "offscreen");
  env.Set("SDL_AUDIODRIVER", nullptr);  // the machine's own sound, which may have no card
  env.Set("XDG_RUNTIME_DIR", nullptr);
  const Ran r = Sneakling("--frames 5 --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* noise : {"ALSA lib", "XDG_RUNTIME_DIR"}) EXPECT_EQ(r.out.find(noise), std::string::npos) << r.out;
  // What is left is the engine's own: warnings, each on a line of its own.
  std::size_t at = 0;
  while (at < r.out.size()) {
    const std::size_t end = r.out.find('\n', at);
    const std::string line = r.out.substr(at, end - at);
    EXPECT_EQ(line.rfind("[warning] ", 0), 0u) << "not the engine's: " << line;
    at = end == std::string::npos ? r.out.size() : end + 1;
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace engine

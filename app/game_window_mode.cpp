// The game in a window at --level N (or the stored level), with the player's saved data.
#include "app/mode_table.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

extern const ModeEntry kGameWindowMode{
    "the game", nullptr, Headless::Never,
    {opt::kScene, opt::kLevel, opt::kFrames, opt::kScreenshot, opt::kSeed, opt::kDataDir, opt::kFullscreen, opt::kTiming,
     opt::kWindow, opt::kProfile},
    nullptr,
    [](CommandLine& cl) {
      const AttemptFlags& f = cl.attempt;
      return GuardedRun([&] {
        return RunWindow(f, f.dataDir, [&](engine::Engine& eng, Keep&) -> std::string {
          if (f.level > 0) return playback::OpenLevelOnNextLoad(eng, f.level);
          return {};
        });
      });
    }};

}  // namespace app

// The game executable. With no options it opens the game in a window at the stored level
// (--level N picks one); every other mode is a file of app/, listed in app/mode_table.cpp,
// which also says which options each mode reads.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "app/mode_table.hpp"
#include "app/profile_flag.hpp"
#include "app/quiet_log.hpp"
#include "engine/core/log.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Sneakling: a stealth game about a crawling baby"};
  app::CommandLine cl;
  app::DeclareOptions(cli, cl);
  app::ProfileFlag profile(cli);
  CLI11_PARSE(cli, argc, argv);
  profile.Start();
  app::FinishParsing(cli, cl);
  cl.profile = &profile;
  const app::ModeEntry& mode = app::ChooseMode(cl);
  if (std::string refused = app::Refusal(mode, cl); !refused.empty()) {
    std::fprintf(stderr, "%s\n", refused.c_str());
    return 2;
  }
  engine::Log::SetForcedOn(cl.attempt.keepLog);
  // Without --log a player's or a tool's output shows only warnings and errors.
  std::optional<app::QuietLog> quiet;
  if (!cl.attempt.keepLog) quiet.emplace();
  if (cl.timing)
    cl.attempt.firstFramePresented = [started = cl.started] {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      std::printf("first frame presented %.1f ms after start\n", ms);
    };
  return mode.run(cl);
}

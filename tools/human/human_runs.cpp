/*
 * Plays a level over and over with a simulated thumb and sums up how the attempts ended. Each
 * attempt builds its own session and thumb from one seed, runs frame by frame until the level ends
 * or time is up, and is sorted into a win or a kind of loss. The totals and the median win time
 * then become the text that the command prints.
 */
#include "tools/human/human_runs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/load_context.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "tools/solver/level_session.hpp"

namespace human {

const char* LossName(Ending e) {
  switch (e) {
    case Ending::CaughtAfterFreeze: return "seen and caught after a freeze";
    case Ending::CaughtNoFreeze: return "caught with no freeze";
    case Ending::CaughtFromBehind: return "caught from behind by a runner";
    case Ending::TimeOut: return "time out";
    case Ending::Won: break;
  }
  return "won";
}

Attempt PlayOnce(const std::filesystem::path& contentDir, int level, std::uint64_t seed) {
  solver::LevelSession session(contentDir, level, seed);
  // Declared after the session so that it is destroyed first: its destructor takes its system out
  // of the session's engine.
  HumanThumb thumb(session.engine(), seed);
  session.Start();
  while (!session.ended() && session.time() < kGiveUpSeconds) session.Frame();
  Attempt a;
  a.seconds = session.time();
  a.freezes = thumb.freezes();
  a.hand = thumb.hand();
  if (!session.ended()) {
    a.ending = Ending::TimeOut;
  } else if (session.won()) {
    a.ending = Ending::Won;
  } else if (thumb.lastFreeze() >= 0 && a.seconds - thumb.lastFreeze() < kFreezeCatchSeconds) {
    // Tested before the runner, so a runner's catch inside the window counts here too. A freeze at
    // 20 s and an end at 27 s give 7, below the 8 allowed.
    a.ending = Ending::CaughtAfterFreeze;
  } else {
    const HumanThumb::Near n = thumb.Nearest();
    // With no chaser found the cast gives null, and the loss counts as caught with no freeze.
    const bool runner = dynamic_cast<const BasicChaser*>(n.chaser) != nullptr;
    a.ending = runner && (!n.onScreen || n.behind) ? Ending::CaughtFromBehind : Ending::CaughtNoFreeze;
  }
  return a;
}

HumanFigures PlayAsHuman(const std::filesystem::path& contentDir, int level, int runs, std::uint64_t seed) {
  HumanFigures f;
  f.level = level;
  f.runs = runs;
  std::vector<double> wins;
  for (int i = 0; i < runs; ++i) {
    const Attempt a = PlayOnce(contentDir, level, seed + static_cast<std::uint64_t>(i));
    if (a.ending == Ending::Won) {
      wins.push_back(a.seconds);
    } else {
      // Won is 0 and has no slot, so CaughtAfterFreeze (1) lands in slot 0 and TimeOut (4) in slot
      // 3.
      ++f.losses[static_cast<int>(a.ending) - 1];
    }
  }
  f.wins = static_cast<int>(wins.size());
  if (!wins.empty()) {
    std::sort(wins.begin(), wins.end());
    const std::size_t m = wins.size() / 2;
    // Five wins take the third; four average the second and third.
    f.medianWin = wins.size() % 2 ? wins[m] : 0.5 * (wins[m - 1] + wins[m]);
  }
  return f;
}

std::string Describe(const HumanFigures& f) {
  std::string out = fmt::format("Level{}: won {} of {} ({:.0f}%)", f.level, f.wins, f.runs, 100 * f.winShare());
  out += f.wins ? fmt::format(", median win {:.1f} s\n", f.medianWin) : std::string(", no win\n");
  for (int k = 0; k < kLossKinds; ++k)
    if (f.losses[k]) out += fmt::format("  {}: {}\n", LossName(static_cast<Ending>(k + 1)), f.losses[k]);
  return out;
}

int RunPlayAsHuman(const std::filesystem::path& contentDir, int level, int runs, std::uint64_t seed) {
  try {
    std::fputs(Describe(PlayAsHuman(contentDir, level, runs, seed)).c_str(), stdout);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "Level%d cannot be played: %s\n", level, e.what());
    return 2;
  }
  return 0;
}

}  // namespace human

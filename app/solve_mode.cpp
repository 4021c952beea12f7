// --solve N [--out FILE]: finds a walkthrough that wins level N and writes it to FILE (or
// prints it); 0 solved, 1 not solvable, 2 bad content.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/file_write.hpp"
#include "tools/solver/solver.hpp"
#include "tools/solver/walkthrough_json.hpp"

namespace app {

namespace {

// The walkthrough goes to standard output after the summary line when no file is named, so that
// stream then carries both.
int RunSolve(const std::string& contentDir, int level, const std::string& out) {
  const solver::SolveResult r = solver::Solve(contentDir, level);
  // No plans and no simulations mean the search never began, which counts as bad content, status
  // 2. Unsolved after, say, 3 plans is a real answer and gives status 1 below.
  if (!r.solved && r.plans == 0 && r.simulations == 0) {
    std::printf("Level%d cannot be tried: %s\n", level, r.why.c_str());
    return 2;
  }
  if (!r.solved) {
    std::printf("Level%d cannot be solved (%.2f s of CPU, %d plans, %d simulations): %s\n", level, r.cpuSeconds, r.plans,
                r.simulations, r.why.c_str());
    return 1;
  }
  const std::string text = solver::WalkthroughText(r.walkthrough);
  std::printf("solved Level%d in %.2f s of CPU: won after %.1f s of play, %s, %zu steps, %ld states, %d plans, %d "
              "simulations\n",
              level, r.cpuSeconds, r.log.endTime, r.route.c_str(), r.walkthrough.steps.size(), r.states, r.plans,
              r.simulations);
  if (out.empty()) {
    std::fputs(text.c_str(), stdout);
  } else {
    // An empty string means the file was written; otherwise it holds the reason, and the level's
    // solution ends with status 2 although it was found.
    if (std::string why = engine::WriteFileWhole(out, text); !why.empty()) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
    std::printf("wrote %s\n", out.c_str());
  }
  return 0;
}

}  // namespace

// The true asks RunLevelTool to test the --out path before solving starts. Without --out there is
// nothing to test and the solver runs at once.
extern const ModeEntry kSolveMode{nullptr, opt::kSolve, Headless::Either, {opt::kOut}, nullptr, [](CommandLine& cl) {
                             return RunLevelTool(cl.levels, true, [&] {
                               return RunSolve(cl.attempt.contentDir, cl.levels.solve, cl.levels.out);
                             });
                           }};

}  // namespace app

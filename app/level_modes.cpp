// The level maker's modes. Each prints what it did and returns the exit status.
#include "app/level_modes.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/core/file_write.hpp"
#include "engine/core/load_context.hpp"
#include "tools/generator/generator.hpp"
#include "tools/human/human_runs.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/levels/placement_check.hpp"
#include "tools/map/level_map.hpp"
#include "tools/report/level_docs.hpp"
#include "tools/report/level_report.hpp"
#include "tools/solver/solver.hpp"
#include "tools/solver/walkthrough_json.hpp"
#include "app/whole_number.hpp"

namespace app {

void AddLevelOptions(CLI::App& cli, LevelFlags& f) {
  cli.add_flag("--build-levels", f.build, "Build each level's scene from its file in content/levels/");
  cli.add_option("--solve", f.solve, "Find an input that wins level N, as a walkthrough")->check(app::WholeNumberFrom(1));
  cli.add_flag("--level-report", f.report, "Print the difficulty table of every level");
  cli.add_option("--map", f.map, "Draw level N from above (with --out FILE.png)")->check(app::WholeNumberFrom(1));
  cli.add_flag("--generate", f.generate, "Write a new level file for --zone at --difficulty (1-10) from --seed to --out");
  cli.add_option("--zone", f.zone, "The zone --generate furnishes (a name in content/levels/zones.json)");
  cli.add_option("--difficulty", f.difficulty, "How hard --generate makes the level, 1 to 10");
  cli.add_option("--play-as-human", f.human, "Play level N with a person's thumb, --runs times (seeded by --seed)")
      ->check(app::WholeNumberFrom(1));
  cli.add_option("--runs", f.runs, "Attempts --play-as-human makes (default 50)")->check(app::WholeNumberFrom(1));
  cli.add_option("--out", f.out, "Where --solve writes its walkthrough (default: printed), --map its PNG, --level-report the docs (levels.md and its maps), or --generate its level file");
}

int RunLevelMode(Mode mode, const LevelFlags& f, const std::string& contentDir) {
  try {
    // Minutes of solving are not spent on an output that cannot be written.
    if ((mode == Mode::Solve || mode == Mode::Map || mode == Mode::Generate) && !f.out.empty())
      if (std::string why = engine::CheckWritable(f.out); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
      }
    switch (mode) {
      case Mode::BuildLevels: return RunBuildLevels(contentDir);
      case Mode::Solve: return RunSolve(contentDir, f.solve, f.out);
      case Mode::LevelReport: return f.out.empty() ? RunLevelReport(contentDir) : RunLevelDocs(contentDir, f.out);
      case Mode::Map: return RunMap(contentDir, f.map, f.out);
      case Mode::PlayAsHuman: return human::RunPlayAsHuman(contentDir, f.human, f.runs, f.seed);
      case Mode::Generate: return RunGenerate(contentDir, f);
      default: return -1;
    }
  } catch (const engine::ContentError& e) {  // a level file the listing refuses, a missing content folder
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

int RunBuildLevels(const std::string& contentDir) {
  try {
    for (const std::string& line : levels::WriteLevels(contentDir)) std::printf("%s\n", line.c_str());
    const std::vector<std::string> misplaced = levels::CheckPlacements(contentDir);
    for (const std::string& m : misplaced) std::fprintf(stderr, "%s\n", m.c_str());
    if (!misplaced.empty()) return 1;
  } catch (const std::runtime_error& e) {  // bad content, or a file that cannot be written
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

int RunSolve(const std::string& contentDir, int level, const std::string& out) {
  const solver::SolveResult r = solver::Solve(contentDir, level);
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
    if (std::string why = engine::WriteFileWhole(out, text); !why.empty()) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
    std::printf("wrote %s\n", out.c_str());
  }
  return 0;
}

int RunLevelReport(const std::string& contentDir) {
  std::vector<report::LevelFigures> figures;
  bool all = true;
  const std::vector<levels::LevelFiles> files = levels::ListLevels(contentDir);
  // Every file reads before minutes of measuring; a bad one is the content error.
  for (const levels::LevelFiles& f : files) levels::LoadLevel(f.source);
  for (const levels::LevelFiles& f : files) {
    figures.push_back(report::Measure(contentDir, f.number));
    all = all && figures.back().solve.solved;
    if (!figures.back().solve.solved)
      std::fprintf(stderr, "Level%d cannot be solved: %s\n", f.number, figures.back().solve.why.c_str());
  }
  std::fputs(report::Table(figures).c_str(), stdout);
  return all ? 0 : 1;
}

int RunGenerate(const std::string& contentDir, const LevelFlags& f) {
  generator::Request request;
  request.contentDir = contentDir;
  request.zone = f.zone;
  request.difficulty = f.difficulty;
  request.seed = f.seed;
  request.judge = [](const std::filesystem::path& content, int level) {
    return human::PlayAsHuman(content, level, report::kHumanRuns, 1).winShare();  // as the level tests play
  };
  const generator::Result r = generator::Generate(request);
  if (!r.refusal.empty()) {
    std::fprintf(stderr, "--generate: %s\n", r.refusal.c_str());
    return 2;
  }
  for (const std::string& line : r.rejected) std::printf("rejected %s\n", line.c_str());
  if (!r.accepted) {
    std::printf("no level for %s at difficulty %d after %zu tries (%.1f s)\n", f.zone.c_str(), f.difficulty,
                r.rejected.size(), r.seconds);
    return 1;
  }
  // Written beside the target and moved over it, so a failed write leaves no half level.
  const std::string part = f.out + ".part";
  if (!(std::ofstream(part) << r.text) || std::rename(part.c_str(), f.out.c_str()) != 0) {
    std::remove(part.c_str());
    std::fprintf(stderr, "--generate: cannot write %s; expected a writable file path for --out\n", f.out.c_str());
    return 2;
  }
  std::printf("wrote %s: seed %llu, %s; %s; %zu rejected, %.1f s\n", f.out.c_str(), static_cast<unsigned long long>(r.seed),
              r.shape.c_str(), r.asks.c_str(), r.rejected.size(), r.seconds);
  return 0;
}

int RunLevelDocs(const std::string& contentDir, const std::string& docsDir) {
  try {
    for (const std::string& line : report::WriteLevelDocs(contentDir, docsDir)) std::printf("%s\n", line.c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

int RunMap(const std::string& contentDir, int level, const std::string& out) {
  solver::LevelPicture picture;
  const report::LevelFigures f = report::Measure(contentDir, level, 20, 200, &picture);
  if (picture.level == 0) {
    std::fprintf(stderr, "Level%d: %s\n", level, f.solve.why.c_str());
    return 2;
  }
  try {
    map::DrawLevelMap(picture, f.solve, report::Summary(f)).WritePng(out);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("wrote %s: Level%d, %s\n", out.c_str(), level, report::Summary(f).c_str());
  return 0;
}

}  // namespace app

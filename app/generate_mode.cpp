// --generate --zone Z --difficulty D --seed S --out FILE: a new level file; 0 written, 1
// every try rejected, 2 a request it refuses.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/file_write.hpp"
#include "tools/generator/generator.hpp"
#include "tools/human/human_runs.hpp"
#include "tools/report/level_report.hpp"

namespace app {

namespace {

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
  // Written whole or not at all: a failed write leaves no half level.
  if (const std::string why = engine::WriteFileWhole(f.out, r.text); !why.empty()) {
    std::fprintf(stderr, "--generate: %s; expected a writable file path for --out\n", why.c_str());
    return 2;
  }
  std::printf("wrote %s: seed %llu, %s; %s; %zu rejected, %.1f s\n", f.out.c_str(), static_cast<unsigned long long>(r.seed),
              r.shape.c_str(), r.asks.c_str(), r.rejected.size(), r.seconds);
  return 0;
}

}  // namespace

extern const ModeEntry kGenerateMode{
    nullptr, opt::kGenerate, Headless::Either, {opt::kZone, opt::kDifficulty, opt::kSeed, opt::kOut},
    [](const CommandLine& cl) -> std::string {
      if (cl.Has(opt::kZone) && cl.Has(opt::kOut)) return {};
      return "--generate needs --zone Z and --out FILE (and takes --difficulty D, --seed S)";
    },
    [](CommandLine& cl) {
      return RunLevelTool(cl.levels, true, [&] { return RunGenerate(cl.attempt.contentDir, cl.levels); });
    }};

}  // namespace app

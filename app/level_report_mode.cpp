// --level-report: the difficulty table of every level in content/levels/, 0 when every level
// was solved; with --out DIR, the table and every map into DIR/levels.md and DIR/levels/.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/load_context.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/report/level_docs.hpp"
#include "tools/report/level_report.hpp"

namespace app {

namespace {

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

int RunLevelDocs(const std::string& contentDir, const std::string& docsDir) {
  try {
    for (const std::string& line : report::WriteLevelDocs(contentDir, docsDir)) std::printf("%s\n", line.c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

extern const ModeEntry kLevelReportMode{nullptr, opt::kLevelReport, Headless::Either, {opt::kOut}, nullptr,
                                 [](CommandLine& cl) {
                                   return RunLevelTool(cl.levels, false, [&] {
                                     const std::string& content = cl.attempt.contentDir;
                                     return cl.levels.out.empty() ? RunLevelReport(content)
                                                                  : RunLevelDocs(content, cl.levels.out);
                                   });
                                 }};

}  // namespace app

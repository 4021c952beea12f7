#include "tools/playback/walkthrough_level_check.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "game/flow/level_coverage.hpp"
#include "game/flow/level_loader.hpp"
#include "tools/levels/placement_check.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace playback {

namespace {

// The options hold the scratch folder's path only, so the ScratchDir has to outlive the engine
// made from them.
engine::EngineOptions CheckOptions(const std::filesystem::path& contentDir, const ScratchDir& data) {
  engine::EngineOptions o;
  o.contentDir = contentDir;
  o.dataDir = data.path();
  o.headless = true;
  return o;
}

}  // namespace

std::string CheckLevel(const std::filesystem::path& contentDir, int n) {
  const std::string name = fmt::format("Level{0}", n);
  ScratchDir data("check");
  // The level's own chatter while it wakes up is not the check's business; its errors are.
  LogSwitchGuard quiet(true);
  try {
    engine::Engine eng(CheckOptions(contentDir, data));
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    // The game's own loader refuses a level that lacks what a level needs; content without
    // that loader is held to the same.
    engine::Scene* level = eng.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    NookFramework::CheckLevelScene(*level, (contentDir / "scenes" / (name + ".json")).string());
    // A level made from a level file answers for where it puts things there.
    const std::filesystem::path source = contentDir / "levels" / (name + ".json");
    if (std::filesystem::exists(source)) {
      std::vector<std::string> misplaced = levels::CheckPlacement(levels::LoadLevel(source));
      std::string all;
      for (const std::string& m : misplaced) all += (all.empty() ? "" : "\n") + m;
      if (!all.empty()) return all;
    }
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return {};
}

std::vector<std::string> CheckLevels(const std::filesystem::path& contentDir) {
  std::vector<std::string> coverage;
  std::vector<std::string> list;
  {
    ScratchDir data("check");
    LogSwitchGuard quiet(true);
    try {
      engine::Engine eng(CheckOptions(contentDir, data));
      coverage = NookFramework::LevelCoverageProblems(eng, nullptr);
      list = eng.scenes().buildList();
      // Loading "Game" holds its level system to the build list.
      if (coverage.empty())
        eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    } catch (const engine::ContentError& e) {
      return {e.what()};
    }
  }
  // Each level in its place loads on its own; one out of place is named by the coverage.
  std::vector<std::string> problems;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (NookFramework::LevelSceneNumber(list[i]) != static_cast<int>(i)) continue;
    std::string problem = CheckLevel(contentDir, static_cast<int>(i));
    if (!problem.empty()) problems.push_back(std::move(problem));
  }
  problems.insert(problems.end(), coverage.begin(), coverage.end());
  return problems;
}

}  // namespace playback

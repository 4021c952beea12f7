#pragma once
// Tutorials: each belongs to one level and shows at most once per installation. The
// manager fires a tutorial's wired callbacks the first time its level comes up.
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/hook.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {
class LevelSystem;
}

namespace GameAssets::Scripts {

struct TutorialData {
  int level = 0;
  std::string tutorialName;
  engine::Hook onTutorialShowed;

  int Level() const { return level; }
  // The preferences key: holds 1 once the tutorial has been shown.
  std::string TutorialName() const { return "tutorial_" + tutorialName; }
  void Show();
};

class TutorialManager : public engine::Asset {
 public:
  // Fires every not yet shown tutorial of the current level, in list order.
  void Show();
  void ResetTutorials();

  NookGame::LevelSystem* levelSystem = nullptr;
  std::vector<TutorialData> tutorialData;
};

}  // namespace GameAssets::Scripts

#pragma once
// Tutorials: each belongs to one level and shows at most once per installation. The
// manager fires a tutorial's wired callbacks the first time its level comes up; the panel
// shows its overlay when play starts in such an attempt.
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/hook.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class GameObject;
}

namespace game {

class LevelSystem;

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

  LevelSystem* levelSystem = nullptr;
  std::vector<TutorialData> tutorialData;
};

class TutorialPanel : public engine::Component {
 public:
  void Awake() override;

  float skipTutorialDuration = 1;
  engine::Handle<engine::GameObject> content;
  Relayworks::GameEvent* onGameStart = nullptr;
  Relayworks::GameEvent* onFirstTutorialShowed = nullptr;
  bool thisTutorialLevel = false;
};

}  // namespace game

#pragma once
// The hide mechanic: while no finger touches the screen the baby hides under its disguise
// (model shrunk, animation frozen, layer 7 and no "Player" tag, an obstacle for chasers'
// paths); a finger down shows it again. Only in levels that allow it, until the finish or
// the end of the attempt.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/rx/disposable.hpp"
#include "engine/tween/tween.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class Animator;
class NavObstacle;
struct FingerEvent;
}  // namespace engine
namespace game {
class GameConfigs;
class GameLevel;
class GameLevelSystem;
}  // namespace game

class PlayerHideHandler : public engine::Component {
 public:
  static constexpr int kShownLayer = 6;
  static constexpr int kHiddenLayer = 7;

  engine::Handle<engine::Transform> babyModel;
  game::GameConfigs* gameConfigs = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  engine::Handle<engine::Transform> hideObjectModel;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::NavObstacle> navMeshObstacle;
  game::GameLevelSystem* gameLevelSystem = nullptr;

  bool IsHided() const { return isHided; }
  bool IsGameEnded() const { return isGameEnded; }
  engine::Vector3 DefaultScale() const { return defaultScale; }

  void Hide();
  void ShowUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerDown(const engine::FingerEvent&);
  void OnFingerUp(const engine::FingerEvent&);
  void KillTween();

  engine::Vector3 defaultScale{1.0f};
  engine::Tween tween;
  bool isGameEnded = false;
  engine::Vector3 modelDefaultPos{0.0f};
  engine::Vector3 modelHidePos{0.0f, 0.36f, 0.0f};
  game::GameLevel* currentLevel = nullptr;
  bool isHided = false;
  engine::rx::CompositeDisposable touch_;
};

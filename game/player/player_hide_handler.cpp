/*
 * Swaps the baby between shown and hidden on finger events. OnEnable either switches the component
 * off, in a level without hiding, or stores the model's scale and subscribes to touch; a lifted
 * finger calls Hide, a finger down ShowUp. Both change the flag, layer, tag and obstacle at once,
 * while the model's size follows over PlayerHideDuration. After the finish or the end of the game
 * the baby stays as it was, since touches are then ignored.
 */
#include "game/player/player_hide_handler.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/touch.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/tween/tweens.hpp"
#include "game/flow/game_configs.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"
#include "game/services/haptic_controller.hpp"

using namespace engine;

void PlayerHideHandler::OnEnable() {
  currentLevel = dynamic_cast<NookGame::GameLevel*>(gameLevelSystem->Current());
  if (!currentLevel || !currentLevel->IsHideActive()) {
    hideObjectModel->gameObject().SetActive(false);
    set_enabled(false);
    return;
  }
  auto ended = [this](const rx::Unit&) { isGameEnded = true; };
  Keep(onReachedFinish->Subscribe(rx::Observer<rx::Unit>{ended, nullptr}));
  Keep(onGameEnded->Subscribe(rx::Observer<rx::Unit>{ended, nullptr}));
  // Read before the model is first shrunk; ShowUp grows it back to this size.
  defaultScale = babyModel->localScale();
  Touch& touch = Touch::Get();
  // Kept in touch_ so that OnDisable can drop them. Nothing hides here: the baby stays shown until
  // a finger is lifted.
  touch_.Add(touch.fingerDown().Subscribe([this](const FingerEvent& e) { OnFingerDown(e); }));
  touch_.Add(touch.fingerUp().Subscribe([this](const FingerEvent& e) { OnFingerUp(e); }));
}

void PlayerHideHandler::OnDisable() { touch_.Clear(); }

void PlayerHideHandler::OnFingerDown(const FingerEvent&) {
  if (!isGameEnded) ShowUp();
}

void PlayerHideHandler::OnFingerUp(const FingerEvent&) {
  if (!isGameEnded) Hide();
}

void PlayerHideHandler::KillTween() {
  // Killed where it stands: the shrink's haptic must not play.
  if (tween) tween.Kill(false);
}

void PlayerHideHandler::Hide() {
  // Player::OnTriggerEnter reads this through IsHided and lets no steal happen while it is set.
  isHided = true;
  if (navMeshObstacle) navMeshObstacle->set_enabled(true);  // a level may have no navigation
  animator->set_enabled(false);
  gameObject().set_layer(kHiddenLayer);
  gameObject().set_tag("Untagged");
  // Hide and ShowUp scale the same model, so the old tween must stop before the new one starts.
  KillTween();
  tween = tween::Scale(*babyModel, Vector3(0.0f), gameConfigs->PlayerHideDuration()).OnComplete([] {
    if (GameAssets::Scripts::HapticController* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(HapticKind::MediumImpact);
  });
  // Not tweened: the disguise moves to y 0.36 at once, and back to 0 in ShowUp.
  hideObjectModel->set_localPosition(modelHidePos);
}

void PlayerHideHandler::ShowUp() {
  isHided = false;
  if (navMeshObstacle) navMeshObstacle->set_enabled(false);
  animator->set_enabled(true);
  gameObject().set_layer(kShownLayer);
  gameObject().set_tag("Player");
  KillTween();
  tween = tween::Scale(*babyModel, defaultScale, gameConfigs->PlayerHideDuration());
  hideObjectModel->set_localPosition(modelDefaultPos);
}

ENGINE_REFLECT(PlayerHideHandler, "PlayerHideHandler") {
  type.base<Component>()
      .ENGINE_FIELD(babyModel).required()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(onGameEnded).required()
      .ENGINE_FIELD(hideObjectModel).required()
      .ENGINE_FIELD(animator).required()
      .ENGINE_FIELD(navMeshObstacle)
      .ENGINE_FIELD(gameLevelSystem).required()
      .ENGINE_METHOD(Hide)
      .ENGINE_METHOD(ShowUp);
}

#pragma once
// The object to steal: sits in the baby's hand from the steal, and at the release of the
// throw is pushed by physics toward the finish's throw point; the level is won a second
// later.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine
namespace game {
class GameConfigs;
class GameLevel;
class GameLevelSystem;
class GameManager;
}  // namespace game
class Finish;

class InteractableObject : public engine::Component {
 public:
  static constexpr float kSpinLimit = 90.1f;
  static constexpr double kWinDelay = 1.0;

  game::GameConfigs* gameConfigs = nullptr;
  game::GameManager* gameManager = nullptr;
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<engine::GameObject> spark;
  engine::Handle<engine::GameObject> arrow;
  engine::Handle<engine::Transform> arrowRoot;
  engine::Handle<engine::Collider> modelCollider;
  game::GameLevelSystem* gameLevelSystem = nullptr;

  engine::Collider* ModelCollider() const { return modelCollider.get(); }
  Finish* GetFinish() const { return finish.get(); }

  void OnSteal(engine::Transform& hand);
  void OnThrow();
  // The push toward `throwPoint` from `from`: grows with the distance, plus a fixed lift.
  static engine::Vector3 ThrowForce(const engine::Vector3& from, const engine::Vector3& throwPoint, float throwPower,
                                    float jumpPower);

  void OnEnable() override;

 private:
  game::GameLevel* currentLevel = nullptr;
  engine::Handle<Finish> finish;
};

#pragma once
// A breakable object: when its intact model first touches the ground it is swapped for its
// fragments, which the explosion force throws apart.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/hooks.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
namespace GameAssets::Scripts {
class GameConfigs;
}  // namespace GameAssets::Scripts

class ShatteredObject : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Rigidbody>> fragments;
  engine::Handle<engine::Rigidbody> baseModel;
  GameAssets::Scripts::GameConfigs* gameConfigs = nullptr;
  engine::Handle<engine::GameObject> fragmentContainer;
  Relayworks::HookEvent onShattered;  // scene wiring: the sound of the break

  void OnEnable() override;
  void ActivateFragments();
};

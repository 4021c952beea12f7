#pragma once
// Makes the time freeze read on screen. Cones that see the baby flash their alert colour
// while time runs; while time stands still the overlay darkens the screen, the cones that
// saw the baby turn solid red, and a hand shows that lifting the finger goes on (and hides,
// where the level allows it; the hand's own motion lives in the content). It only
// watches: the time scale and the cones' targets. Once the attempt has ended it stays
// off: a freeze that comes after a catch must not draw over the result screen.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace NookGame {
class GameLevelSystem;
}
class ConeOfVision;

namespace GameAssets::Scripts {

class FreezeCue : public engine::Component {
 public:
  engine::Handle<engine::GameObject> content;   // the overlay, on only while frozen
  engine::Handle<engine::TextMesh> promptText;
  NookGame::GameLevelSystem* gameLevelSystem = nullptr;
  Relayworks::GameEventBase<>* onLevelLoaded = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  engine::Material* alertMaterial = nullptr;
  std::string hideText = "Lift your finger to hide";
  std::string resumeText = "Lift your finger";
  float flashRate = 6.0f;  // alert flashes per second before the freeze

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool Frozen() const { return frozen_; }
  // Finds the level's cones (the level-loaded event does this too).
  void CollectCones();

 private:
  struct Cone {
    engine::Handle<ConeOfVision> cone;
    engine::Handle<engine::MeshRenderer> fan;
    engine::Material* normal = nullptr;
    double lastSeen = -1e9;  // unscaled time this cone last had a target
    bool saw = false;        // it saw the baby just before the freeze
  };
  static constexpr double kSawWindow = 1.0;  // seconds before a freeze that still count
  void Show(bool frozen);
  void Restore(Cone& c);

  std::vector<Cone> cones_;
  bool frozen_ = false;
  bool ended_ = false;
};

}  // namespace GameAssets::Scripts

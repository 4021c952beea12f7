#pragma once
// Points the level's follow camera at what matters: opens each level with a view of every
// chaser, the object and the finish (opening_glide.hpp), keeps its view inside the room,
// leans it towards the threats near the baby (the view still centres on the baby's way),
// and punches in for a moment at the steal, the catch and the throw.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"
#include "game/events/game_event.hpp"
#include "game/player/opening_glide.hpp"

namespace engine {
class FollowCamera;
class Transform;
}  // namespace engine

namespace GameAssets::Scripts {

class CameraDirector : public engine::Component {
 public:
  Relayworks::GameEventBase<>* onLevelLoaded = nullptr;
  Relayworks::GameEventBase<>* onGameStarted = nullptr;  // the first touch ends the opening
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onCaught = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  float leanRadius = 9.0f;   // threats farther from the baby do not pull
  float leanShare = 0.45f;   // of the way to the threats the view leans
  float maxLean = 3.0f;      // metres
  float leanTime = 0.6f;     // seconds to close most of a change of lean
  float roomMargin = 0.4f;   // the walls stand this far outside the navigation bounds
  float punchZoom = 0.8f;
  float punchSeconds = 0.8f;

  void Awake() override;
  void Update() override;

  // Finds the level's camera, room and threats and opens the level (the level-loaded event
  // does this too).
  void TakeLevel();
  bool OpeningPlays() const { return opening_.Active(); }
  // Where the view wants to lean for the baby at `baby` and threats at `threats`.
  engine::Vector3 LeanFor(const engine::Vector3& baby, const std::vector<engine::Vector3>& threats) const;

 private:
  void PunchIn();
  void EndOpening();

  engine::Handle<engine::FollowCamera> camera_;
  std::vector<engine::Handle<engine::Transform>> threats_;
  std::vector<engine::Vector3> at_;  // reused every frame
  engine::Vector3 lean_{0.0f};       // the lean of the game camera, the opening aside
  OpeningGlide opening_;
};

}  // namespace GameAssets::Scripts

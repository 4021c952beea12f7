#pragma once
// The level's opening shot: the follow camera starts pulled back over the room until every
// chaser, the object and the finish are in frame, holds there a moment, then comes down to
// the baby, where the game camera takes over. The first touch cuts it short.
#include <vector>

#include "engine/math/math.hpp"

namespace engine {
class FollowCamera;
}

namespace GameAssets::Scripts {

class OpeningGlide {
 public:
  static constexpr float kHoldSeconds = 1.2f;
  static constexpr float kGlideSeconds = 1.5f;
  // Share of the view kept clear at the edges (the HUD sits along the top).
  static constexpr float kEdge = 0.12f;  // a pool or a parent is more than its pivot
  static constexpr float kTopEdge = 0.2f;
  static constexpr float kLongestStep = 1.0f / 30.0f;  // seconds of the shot one frame may take

  // Frames `points` and the baby at `baby` from the camera's pitch and yaw. Nothing plays
  // when the normal framing already holds them.
  void Begin(engine::FollowCamera& camera, const std::vector<engine::Vector3>& points, const engine::Vector3& baby);
  void Skip(engine::FollowCamera& camera);
  bool Active() const { return active_; }
  // Sets this frame's lean and framing over `lean`, the game camera's own, `dt` unscaled
  // seconds after the last frame; ends the opening when its time is up.
  void Apply(engine::FollowCamera& camera, const engine::Vector3& lean, float dt);

 private:
  void Plan(engine::FollowCamera& camera);
  void End(engine::FollowCamera& camera);

  std::vector<engine::Vector3> points_;  // the baby's last
  engine::Vector3 baby_{0.0f};
  bool planned_ = false;
  bool active_ = false;
  bool keptInBounds_ = false;
  float frameWidth_ = 0;  // the game camera's own
  float wideWidth_ = 0;   // the width that frames everything
  engine::Vector3 wideLean_{0.0f};
  float elapsed_ = 0;
};

}  // namespace GameAssets::Scripts

#include "game/player/opening_glide.hpp"

#include <algorithm>

#include "engine/render/follow_camera.hpp"

using namespace engine;

namespace GameAssets::Scripts {

namespace {

constexpr float kWidestFrame = 60.0f;  // metres; no room is wider
constexpr float kWidthStep = 0.25f;

bool Frames(const FollowCamera& camera, const Vector3& focus, const std::vector<Vector3>& points) {
  const float dist = camera.FramingDistance();
  for (const Vector3& p : points) {
    const Vector2 v = camera.ViewportFrom(focus, dist, p);
    if (v.x < OpeningGlide::kEdge || v.x > 1 - OpeningGlide::kEdge || v.y < OpeningGlide::kEdge ||
        v.y > 1 - OpeningGlide::kTopEdge)
      return false;
  }
  return true;
}

float Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace

void OpeningGlide::Begin(FollowCamera& camera, const std::vector<Vector3>& points, const Vector3& baby) {
  if (active_) End(camera);
  points_ = points;
  points_.push_back(baby);
  baby_ = baby;
  planned_ = false;
  elapsed_ = 0;
  active_ = true;
}

// On the first frame the camera draws, once its aspect is set.
void OpeningGlide::Plan(FollowCamera& camera) {
  planned_ = true;
  Vector3 lo = baby_, hi = baby_;
  for (const Vector3& p : points_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vector3 at = baby_ + camera.offset;
  Vector3 centre = (lo + hi) * 0.5f + camera.offset;
  centre.y = at.y;
  frameWidth_ = camera.frameWidth;
  keptInBounds_ = camera.keepInBounds;
  // The game camera's first view (its lean is still zero) may hold everything already.
  if (Frames(camera, at, points_)) {
    active_ = false;
    return;
  }
  float width = frameWidth_;
  while (width < kWidestFrame) {
    camera.frameWidth = width;
    if (Frames(camera, centre, points_)) break;
    width += kWidthStep;
  }
  wideWidth_ = width;
  wideLean_ = centre - at;
  // Walls hold the game camera over the floor; the overview may look past them.
  camera.keepInBounds = false;
  camera.frameWidth = wideWidth_;
  camera.lean = wideLean_;
  camera.Snap();
}

void OpeningGlide::Apply(FollowCamera& camera, const Vector3& lean, float dt) {
  if (!active_) return;
  if (!planned_) {
    Plan(camera);
    if (!active_) {
      camera.lean = lean;
      return;
    }
  }
  // A long first frame (the level's load) must not eat the shot.
  elapsed_ += std::min(dt, kLongestStep);
  const float t = elapsed_;
  if (t >= kHoldSeconds + kGlideSeconds) {
    End(camera);
    camera.lean = lean;
    return;
  }
  const float wide = 1.0f - Ease((t - kHoldSeconds) / kGlideSeconds);
  camera.frameWidth = frameWidth_ + (wideWidth_ - frameWidth_) * wide;
  camera.lean = glm::mix(lean, wideLean_, wide);
}

void OpeningGlide::Skip(FollowCamera& camera) {
  if (active_) End(camera);
}

void OpeningGlide::End(FollowCamera& camera) {
  camera.frameWidth = frameWidth_;
  camera.keepInBounds = keptInBounds_;
  active_ = false;
}

}  // namespace GameAssets::Scripts

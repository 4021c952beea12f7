/*
 * Reacts to game events by taking over a level's camera, ending its opening or punching in, and
 * steers the camera's lean every frame. TakeLevel must run first: it stores the camera and the
 * threats that Update reads. While the opening is active, Update hands the lean to it and lets it
 * set the camera; afterwards Update writes the lean itself.
 */
#include "game/player/camera_director.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/render/follow_camera.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "game/vision/cone_of_vision.hpp"

using namespace engine;

namespace GameAssets::Scripts {

void CameraDirector::Awake() {
  // Binds one event to one member function; an event left unset in the content is skipped.
  auto on = [this](Relayworks::GameEventBase<>* event, auto response) {
    if (event) Keep(event->AsObservable().Subscribe([this, response](const rx::Unit&) { (this->*response)(); }));
  };
  on(onLevelLoaded, &CameraDirector::TakeLevel);
  on(onGameStarted, &CameraDirector::EndOpening);
  on(onSteal, &CameraDirector::PunchIn);
  on(onCaught, &CameraDirector::PunchIn);
  on(onReachedFinish, &CameraDirector::PunchIn);
}

void CameraDirector::TakeLevel() {
  FollowCamera* camera = FindObjectOfType<FollowCamera>();
  camera_ = camera;
  // Cleared before the early return, so a level without a camera does not keep the last level's
  // threats.
  threats_.clear();
  if (!camera) return;
  if (const NavSurface* room = FindObjectOfType<NavSurface>()) {
    camera->keepInBounds = true;
    camera->boundsMin = room->boundsMin - Vector3(roomMargin);
    camera->boundsMax = room->boundsMax + Vector3(roomMargin);
  }
  // Every chaser looks through a cone: the cones are where the threats are.
  for (ConeOfVision* cone : FindObjectsOfType<ConeOfVision>()) threats_.emplace_back(&cone->transform());
  // The opening tests whether the game camera's first view already holds everything, and counts on
  // a lean of zero for that.
  lean_ = Vector3(0.0f);
  camera->lean = lean_;
  if (!camera->target) return;
  // The opening shows every chaser (each walks on an agent, those without a cone too), the
  // object and the finish, which may still be switched off.
  std::vector<Vector3> shown;
  for (NavAgent* agent : FindObjectsOfType<NavAgent>(true)) shown.push_back(agent->transform().position());
  for (InteractableObject* o : FindObjectsOfType<InteractableObject>(true)) shown.push_back(o->transform().position());
  for (ChainReactionObject* o : FindObjectsOfType<ChainReactionObject>(true)) shown.push_back(o->transform().position());
  for (Finish* f : FindObjectsOfType<Finish>(true)) shown.push_back(f->transform().position());
  // This only records the points; the wide view is worked out on the first Apply, called from
  // Update.
  opening_.Begin(*camera, shown, camera->target->transform().position());
}

void CameraDirector::EndOpening() {
  if (FollowCamera* camera = camera_.get()) opening_.Skip(*camera);
}

// Averages the ground offsets to the threats in range, weighted by nearness, then scales and caps
// the result. With the default values, a lone threat 3 m away gives 3 * 0.45 = 1.35 m, and one 8 m
// away gives 3.6, capped to 3. Threats 3 m and 6 m away on opposite sides weigh 2/3 and 1/3 and
// cancel out.
Vector3 CameraDirector::LeanFor(const Vector3& baby, const std::vector<Vector3>& threats) const {
  Vector3 pull(0.0f);
  float weight = 0;
  for (const Vector3& t : threats) {
    Vector3 away = t - baby;
    away.y = 0;
    const float d = glm::length(away);
    // Also keeps a zero radius from reaching the division below.
    if (d >= leanRadius || d < 1e-4f) continue;
    // Nearer threats pull harder.
    const float w = 1.0f - d / leanRadius;
    pull += away * w;
    weight += w;
  }
  if (weight <= 0) return Vector3(0.0f);
  Vector3 lean = pull / weight * leanShare;
  const float len = glm::length(lean);
  return len > maxLean ? lean * (maxLean / len) : lean;
}

void CameraDirector::Update() {
  FollowCamera* camera = camera_.get();
  if (!camera || !camera->target) return;
  at_.clear();
  // Threats that are gone or switched off do not pull.
  for (const auto& t : threats_)
    if (const Transform* tr = t.get(); tr && tr->gameObject().activeInHierarchy()) at_.push_back(tr->position());
  const Vector3 want = LeanFor(camera->target->transform().position(), at_);
  // Unscaled, so the view keeps moving while the time scale is zero.
  const float dt = GameTime().unscaledDeltaTime();
  // Closes the same share per second at any frame rate: about 95% (1 - e^-3) after leanTime. Zero
  // jumps straight there and avoids the division.
  const float k = leanTime <= 0 ? 1.0f : 1.0f - std::exp(-dt * 3.0f / leanTime);
  // Followed during the opening too, so the glide ends on the current lean and not on an old one.
  lean_ = glm::mix(lean_, want, k);
  if (opening_.Active())
    opening_.Apply(*camera, lean_, dt);
  else
    camera->lean = lean_;
}

void CameraDirector::PunchIn() {
  if (FollowCamera* camera = camera_.get()) camera->Punch(punchZoom, punchSeconds);
}

ENGINE_REFLECT(CameraDirector, "CameraDirector") {
  type.base<Component>()
      .ENGINE_FIELD(onLevelLoaded)
      .ENGINE_FIELD(onGameStarted)
      .ENGINE_FIELD(onSteal)
      .ENGINE_FIELD(onCaught)
      .ENGINE_FIELD(onReachedFinish)
      .ENGINE_FIELD(leanRadius).range(0, 100)
      .ENGINE_FIELD(leanShare).range(0, 1)
      .ENGINE_FIELD(maxLean).range(0, 100)
      .ENGINE_FIELD(leanTime).range(0, 60)
      .ENGINE_FIELD(roomMargin).range(0, 10)
      .ENGINE_FIELD(punchZoom)
      .ENGINE_FIELD(punchSeconds).range(0, 60)
      .ENGINE_METHOD(TakeLevel);
}

}  // namespace GameAssets::Scripts

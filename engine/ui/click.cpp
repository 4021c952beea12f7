/*
 * Turns finger touches into OnMouseDown calls on scene objects. The constructor subscribes to
 * finger-down events and installs default sources for the camera, the raycast and the UI test.
 * ClickAt asks the UI test first, then builds a ray from the camera and notifies the components of
 * the object it hits.
 */
#include "engine/ui/click.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/touch.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

ClickRaiser::ClickRaiser(Engine& engine) {
  subscription_ = engine.GetService<Touch>().fingerDown().Subscribe([this](const FingerEvent& e) { OnFingerDown(e); });
  // The game's own sources; tests may plug in others.
  camera_ = [](Matrix4& viewProjection) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    viewProjection = camera->screenViewProjection();
    return true;
  };
  raycast_ = [](const ScreenRay& ray, std::uint32_t layerMask) -> GameObject* {
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, static_cast<int>(layerMask))) return nullptr;
    return &hit.collider->gameObject();
  };
  blocker_ = [&engine](Vector2 pixel) {
    UiSystem* ui = engine.FindService<UiSystem>();
    return ui && ui->ButtonAt(pixel) != nullptr;
  };
}

// The subscribed lambda captures this, so the subscription must end with the object.
ClickRaiser::~ClickRaiser() { subscription_.Dispose(); }

ClickRaiser& ClickRaiser::Get() { return Engine::Get().GetService<ClickRaiser>(); }

void ClickRaiser::OnFingerDown(const FingerEvent& e) {
  if (e.id == Touch::kKeyboardFinger) return;  // the keys have no point on the screen
  ClickAt(e.position);
}

GameObject* ClickRaiser::ClickAt(Vector2 pixel) {
  // Clearing the raycast or camera source turns clicks off, while an empty blocker merely lets
  // touches through.
  if (!raycast_ || !camera_) return nullptr;
  if (blocker_ && blocker_(pixel)) return nullptr;
  Matrix4 viewProjection;
  if (!camera_(viewProjection)) return nullptr;
  const ScreenRay ray = ScreenPointToRay(pixel, Touch::Get().screenSize(), viewProjection);
  GameObject* hit = raycast_(ray, kLayerMask);
  if (!hit) return nullptr;
  // A handler may add or destroy components; call the ones present at the click.
  Handle<GameObject> keep(hit);
  std::vector<Handle<Component>> targets;
  for (Component* c : hit->GetComponents<Component>()) targets.emplace_back(c);
  // Tested right before each call, so a component destroyed or disabled by an earlier handler is
  // skipped.
  for (auto& c : targets)
    if (c && c->isActiveAndEnabled()) c->OnMouseDown();
  // Null if a handler destroyed the object.
  return keep.get();
}

}  // namespace engine

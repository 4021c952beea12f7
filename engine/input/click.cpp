/*
 * Turns a finger press into OnMouseDown calls on the object under it. The touch service's event
 * leads to ClickAt, which asks the blocker, takes the camera's matrix, builds a ray and hands it
 * to the raycast. Without a raycast or camera function a click does nothing.
 */
#include "engine/input/click.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/touch.hpp"

namespace engine {

// Maps pixels to the -1..1 clip range, flipping y because pixels count downwards: on an 800x600
// screen, pixel (400,150) becomes (0, 0.5). The ray starts on the near plane.
ScreenRay ScreenPointToRay(Vector2 pixel, Vector2 screen, const Matrix4& viewProjection) {
  const float x = screen.x > 0 ? 2.0f * pixel.x / screen.x - 1.0f : 0.0f;
  const float y = screen.y > 0 ? 1.0f - 2.0f * pixel.y / screen.y : 0.0f;
  const Matrix4 inverse = glm::inverse(viewProjection);
  Vector4 nearPoint = inverse * Vector4(x, y, -1, 1);
  Vector4 farPoint = inverse * Vector4(x, y, 1, 1);
  // Unprojected points are homogeneous; dividing by w makes them world positions.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return ScreenRay{Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

ClickRaiser::ClickRaiser(Engine& engine) {
  subscription_ = engine.GetService<Touch>().fingerDown().Subscribe([this](const FingerEvent& e) { OnFingerDown(e); });
}

// The subscription's callback captures this, so it must end with the object.
ClickRaiser::~ClickRaiser() { subscription_.Dispose(); }

ClickRaiser& ClickRaiser::Get() { return Engine::Get().GetService<ClickRaiser>(); }

void ClickRaiser::OnFingerDown(const FingerEvent& e) {
  if (e.id == Touch::kKeyboardFinger) return;  // the keys have no point on the screen
  ClickAt(e.position);
}

GameObject* ClickRaiser::ClickAt(Vector2 pixel) {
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
  for (auto& c : targets)
    if (c && c->isActiveAndEnabled()) c->OnMouseDown();
  return keep.get();
}

}  // namespace engine

#pragma once
// What the renderer draws: the enabled mesh renderers, cameras and lights of one engine,
// and the size of the screen they are drawn to. Components register while enabled, so
// switching a renderer off takes it out of every pass.
#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"

namespace engine {

class MeshRenderer;
class Camera;
class Light;

// Pixels at each edge of the screen that a notch, rounded corners or a home bar may cover.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class RenderWorld final : public Service {
 public:
  explicit RenderWorld(Engine&) {}

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }

  // Drawable pixels; the platform sets it each frame (headless keeps the portrait default).
  Vector2 screenSize() const { return screenSize_; }
  void set_screenSize(Vector2 s) { screenSize_ = s; }
  // Where the screen is fully visible; the platform sets it with the size.
  ScreenInsets safeInsets() const { return safeInsets_; }
  void set_safeInsets(ScreenInsets i) { safeInsets_ = i; }

  void Add(MeshRenderer* r) { renderers_.push_back(r); }
  void Remove(MeshRenderer* r) { std::erase(renderers_, r); }
  void Add(Camera* c) { cameras_.push_back(c); }
  void Remove(Camera* c) { std::erase(cameras_, c); }
  void Add(Light* l) { lights_.push_back(l); }
  void Remove(Light* l) { std::erase(lights_, l); }

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  Vector2 screenSize_{540.0f, 960.0f};
  ScreenInsets safeInsets_;
};

}  // namespace engine

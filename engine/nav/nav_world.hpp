#pragma once
// Per-engine navigation state: the enabled surfaces, agents and obstacles, and the
// frame-loop system that bakes pending surfaces, follows obstacles, re-plans agents whose
// paths a change crosses, and moves the agents (after the tweens, in scaled time).
#include <functional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/nav/nav_shape.hpp"

namespace engine {

class NavSurface;
class NavAgent;
class NavObstacle;

// Adds the static solids a surface bakes from (the physics colliders register one).
using NavShapeSource = std::function<void(const NavSurface& surface, std::vector<NavShape>& out)>;

class NavWorld final : public Service {
 public:
  static constexpr int kSystemOrder = 100;  // after the tweens (order 0)

  explicit NavWorld(Engine& engine);
  ~NavWorld() override;
  // The navigation state of the current engine.
  static NavWorld& Get();

  // Sources every bake consults, for all engines; registered from static initialisers.
  static void AddShapeSource(NavShapeSource source);
  static const std::vector<NavShapeSource>& shapeSources();

  void Add(NavSurface* s);
  void Remove(NavSurface* s);
  void Add(NavAgent* a);
  void Remove(NavAgent* a);
  void Add(NavObstacle* o);
  void Remove(NavObstacle* o);

  // The first enabled surface whose bounds hold p (in XZ), or null.
  NavSurface* SurfaceAt(const Vector3& p) const;
  const std::vector<NavSurface*>& surfaces() const { return surfaces_; }
  const std::vector<NavAgent*>& agents() const { return agents_; }
  const std::vector<NavObstacle*>& obstacles() const { return obstacles_; }

  // A surface finished baking: the obstacles carve it again and its agents re-plan.
  void OnBaked(NavSurface& s);

  // One frame of navigation with `dt` seconds of scaled time.
  void Tick(float dt);

 private:
  template <class T>
  static void Drop(std::vector<T*>& list, T* item);

  Engine& engine_;
  int system_ = 0;
  rx::Disposable sceneLoaded_;
  std::vector<NavSurface*> surfaces_;
  std::vector<NavAgent*> agents_;
  std::vector<NavObstacle*> obstacles_;
};

}  // namespace engine

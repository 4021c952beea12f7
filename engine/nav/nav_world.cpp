/*
 * Keeps plain pointers to the enabled surfaces, agents and obstacles, and runs their frame in a
 * fixed order: pending bakes, obstacle refreshes, grid changes passed to agents, then agent steps.
 * That order lets agents hear of a changed grid before they move on it. Removal only nulls a slot,
 * so loops over the lists skip nulls until the end of the tick erases them.
 */
#include "engine/nav/nav_world.hpp"

#include <algorithm>

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "engine/nav/nav_surface.hpp"

namespace engine {

namespace {
// A function-local static is built on first use, so static initialisers in other files can
// register sources whatever order they run in.
std::vector<NavShapeSource>& Sources() {
  static std::vector<NavShapeSource> sources;
  return sources;
}
}  // namespace

void NavWorld::AddShapeSource(NavShapeSource source) { Sources().push_back(std::move(source)); }
const std::vector<NavShapeSource>& NavWorld::shapeSources() { return Sources(); }

NavWorld& NavWorld::Get() { return Engine::Get().GetService<NavWorld>(); }

NavWorld::NavWorld(Engine& engine) : engine_(engine) {
  // Agents and obstacles enabled during play join lists with room for a level's worth.
  surfaces_.reserve(16);
  agents_.reserve(64);
  obstacles_.reserve(256);
  system_ = engine_.AddSystem(Phase::PostUpdate, kSystemOrder, [this] { Tick(engine_.time().deltaTime()); });
  // A newly loaded scene may bring static solids: bake again on next use.
  sceneLoaded_ = engine_.scenes().sceneLoaded().Subscribe([this](const SceneLoaded&) {
    for (NavSurface* s : surfaces_)
      if (s) s->MarkDirty();
  });
}

// Both callbacks capture this, so they are detached before the lists are destroyed.
NavWorld::~NavWorld() {
  engine_.RemoveSystem(system_);
  sceneLoaded_.Dispose();
}

template <class T>
void NavWorld::Drop(std::vector<T*>& list, T* item) {
  // Nulled rather than erased, so a removal during a tick keeps indices valid.
  for (auto& slot : list)
    if (slot == item) slot = nullptr;
}

void NavWorld::Add(NavSurface* s) {
  if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}
void NavWorld::Remove(NavSurface* s) {
  Drop(surfaces_, s);
  for (NavAgent* a : agents_)
    if (a) a->ForgetSurface(s);
  for (NavObstacle* o : obstacles_)
    if (o) o->ForgetSurface(s);
}
void NavWorld::Add(NavAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}
void NavWorld::Remove(NavAgent* a) { Drop(agents_, a); }
void NavWorld::Add(NavObstacle* o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
}
void NavWorld::Remove(NavObstacle* o) { Drop(obstacles_, o); }

// Where surfaces overlap, the one registered earliest wins.
NavSurface* NavWorld::SurfaceAt(const Vector3& p) const {
  for (NavSurface* s : surfaces_)
    if (s && s->Contains(p)) return s;
  return nullptr;
}

void NavWorld::OnBaked(NavSurface& s) {
  for (NavObstacle* o : obstacles_)
    if (o) o->CarveOn(s);
  // Drops the changes the carving has just recorded: the agents on this surface re-plan below, and
  // the next tick would otherwise report them again.
  s.grid().TakeChanges();
  for (NavAgent* a : agents_)
    if (a && a->surface() == &s) a->Replan();
}

void NavWorld::Tick(float dt) {
  // Indexing with a fresh size() survives an Add during the loop, which may reallocate the list
  // and would invalidate iterators.
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    if (NavSurface* s = surfaces_[i]) s->EnsureBaked();
  for (std::size_t i = 0; i < obstacles_.size(); ++i)
    if (NavObstacle* o = obstacles_[i]) o->Refresh();
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    NavSurface* s = surfaces_[i];
    if (!s || !s->baked()) continue;
    // Taken once, after the obstacles have refreshed, so each agent gets one combined change per
    // frame.
    const NavGridChange change = s->grid().TakeChanges();
    if (!change.any()) continue;
    for (NavAgent* a : agents_)
      if (a && a->surface() == s) a->OnGridChanged(change);
  }
  for (std::size_t i = 0; i < agents_.size(); ++i)
    if (NavAgent* a = agents_[i]) a->Step(dt);
  std::erase(surfaces_, nullptr);
  std::erase(agents_, nullptr);
  std::erase(obstacles_, nullptr);
}

}  // namespace engine

/*
 * Tests a level's spots against the loaded scenes in two stages: small spheres probe each spot for
 * solid colliders, then the baked floor is asked whether the spot joins up with the baby's.
 * SpotsOf flattens the level into one list, SolidAt runs the first stage, and CheckPlacement turns
 * what both stages find into messages. CheckPlacements repeats this for each level with a fresh
 * engine. Physics and the navigation world are reached through static calls, so the scenes must be
 * loaded, and their engine alive, while CheckPlacement runs.
 */
#include "tools/levels/placement_check.hpp"

#include <fmt/format.h>

#include <random>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tools/levels/level_scene.hpp"

namespace levels {

namespace {

// A figure fills its spot from the ankles to the head; the baby and what it reaches only
// the floor under a table top.
constexpr float kTall[] = {0.25f, 0.9f, 1.5f};
// With the probe radius below, this sphere covers heights 0.15 to 0.35, so it clears a floor at
// height 0.
constexpr float kLow[] = {0.25f};
constexpr float kProbeRadius = 0.1f;
// The baked floor keeps clear of solids by the agents' radius: a spot beside a sofa is on
// the floor when reachable floor lies this close.
constexpr float kFloorReach = 0.75f;

// `path` is the place in the level file's JSON, `what` the wording for the message. `at` is a
// floor point whose y holds the world's z. `tall` picks which heights are probed.
struct Spot {
  std::string path, what;
  engine::Vector2 at{0};
  bool tall = false;
};

// The order here is the order of the messages. Parts the level leaves out add no spot. Indices
// count from 0 as in the JSON: the second route point of the first chaser is "/chasers/0/route/1".
std::vector<Spot> SpotsOf(const LevelSpec& level) {
  std::vector<Spot> spots;
  spots.push_back({"/baby", "the baby", level.baby.at, false});
  if (level.object) spots.push_back({"/object", "the object to steal", level.object->at, false});
  if (level.chain) spots.push_back({"/chain/object", "the chain's object", level.chain->object.at, false});
  if (level.finish) spots.push_back({"/finish", "the finish", level.finish->at, false});
  for (std::size_t i = 0; i < level.chasers.size(); ++i) {
    const ChaserSpec& c = level.chasers[i];
    const std::string name = c.id.empty() ? std::string(KindName(c.kind)) : fmt::format("\"{}\" ({})", c.id, KindName(c.kind));
    spots.push_back({fmt::format("/chasers/{}", i), fmt::format("the chaser {}", name), c.at, true});
    for (std::size_t k = 0; k < c.route.size(); ++k)
      spots.push_back({fmt::format("/chasers/{}/route/{}", i, k), fmt::format("route point {} of the chaser {}", k, name),
                       c.route[k], true});
  }
  return spots;
}

// Solid furniture only: triggers, moving bodies (props, the object itself) and the
// figures (on no layer the floor is baked around) are not in anybody's way.
const engine::Collider* SolidAt(const Spot& s, int obstacleLayers) {
  const float* heights = s.tall ? kTall : kLow;
  const std::size_t count = s.tall ? std::size(kTall) : std::size(kLow);
  // Heights go from low to high and the first solid hit ends the search, so a spot inside two
  // pieces of furniture names just one.
  for (std::size_t h = 0; h < count; ++h)
    for (engine::Collider* c : engine::Physics::OverlapSphere({s.at.x, heights[h], s.at.y}, kProbeRadius, obstacleLayers,
                                                              engine::QueryTriggerInteraction::Ignore)) {
      if (c->isTrigger) continue;
      // A collider with no body, or with a kinematic one, counts as furniture; only a body that
      // physics moves is passed over.
      if (const engine::Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic) continue;
      // The baby crawls under tables, and what it takes may lie there.
      if (!s.tall && c->gameObject().CompareTag("CrawlableObject")) continue;
      return c;
    }
  return nullptr;
}

std::string Where(engine::Vector2 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.y); }

// "Environment/KitchenCounter/Top": the furniture is named somewhere up the way.
std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* up = t.parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

std::vector<std::string> CheckPlacement(const LevelSpec& level) {
  std::vector<std::string> problems;
  engine::Physics::SyncTransforms();
  engine::NavSurface* surface = engine::NavWorld::Get().SurfaceAt({level.baby.at.x, 0, level.baby.at.y});
  // A surface that fails to bake is treated as no surface: the collider test still runs, on all
  // layers, and the floor test is skipped.
  if (surface && !surface->EnsureBaked()) surface = nullptr;
  const int layers = surface ? surface->obstacleLayers : engine::Physics::kAllLayers;
  // Stays -1 when no walkable cell is found near the baby; the search for each spot then runs with
  // the same -1 as the baby's own.
  int babyArea = -1;
  if (surface) {
    engine::NavCell cell;
    if (surface->grid().NearestWalkable(level.baby.at, -1, cell)) babyArea = surface->grid().Area(cell.x, cell.z);
  }
  for (const Spot& s : SpotsOf(level)) {
    if (const engine::Collider* c = SolidAt(s, layers)) {
      problems.push_back(fmt::format("{}: at {}: {} stands at {} inside the collider of \"{}\"; expected a point on open "
                                     "floor, clear of furniture",
                                     level.file, s.path, s.what, Where(s.at), PathOf(c->transform())));
      // One message per spot: a point inside furniture is not reported again as off the floor.
      continue;
    }
    if (!surface) continue;
    engine::NavCell cell;
    const engine::NavGrid& grid = surface->grid();
    // The order matters: `cell` is read only once NearestWalkable has filled it. A spot whose
    // nearest cell in the baby's area has its centre 0.5 away passes; at 0.9 it is reported.
    const bool near = grid.Contains(s.at) && grid.NearestWalkable(s.at, babyArea, cell) &&
                      glm::distance(grid.CenterOf(cell.x, cell.z), s.at) <= kFloorReach;
    if (!near)
      problems.push_back(fmt::format("{}: at {}: {} stands at {} off the floor the baby can reach from {}; expected a "
                                     "point inside the room's walls, on floor joined to the baby's",
                                     level.file, s.path, s.what, Where(s.at), Where(level.baby.at)));
  }
  return problems;
}

std::vector<std::string> CheckPlacements(const std::filesystem::path& contentDir) {
  std::vector<std::string> problems;
  // The random suffix keeps two runs at the same time out of each other's data folder.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / fmt::format("sneakling-placement-{}", std::random_device{}());
  // ListLevels runs outside the try, so its errors leave this function, while a ContentError from
  // a single level becomes a message and the next level is still checked.
  for (const LevelFiles& f : ListLevels(contentDir)) {
    try {
      const LevelSpec level = LoadLevel(f.source);
      engine::EngineOptions o;
      o.contentDir = contentDir;
      o.dataDir = data;
      o.headless = true;
      o.durableSaves = false;
      engine::Engine eng(o);
      eng.scenes().LoadScene("Game", engine::LoadSceneMode::Single);
      // The spots come from the level file but the furniture from the scene of that name, so the
      // scene must have been built from the same file for the result to hold.
      eng.scenes().LoadScene(level.name, engine::LoadSceneMode::Additive);
      for (std::string& p : CheckPlacement(level)) problems.push_back(std::move(p));
    } catch (const engine::ContentError& e) {
      problems.push_back(e.what());
    }
  }
  std::filesystem::remove_all(data);
  return problems;
}

}  // namespace levels

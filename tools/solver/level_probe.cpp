/*
 * Records a level as data by playing it with a motionless baby. Probe runs ProbeWith, which plays
 * an idle walkthrough and hooks its ticks: the first one fills the layout through ReadLayout, and
 * each appends one frame of danger through ReadCones, which uses Scanning and MarkSeen. The layout
 * must come first because the danger masks are sized by its plan grid. Floor positions are Vector2
 * values whose y holds world z.
 */
#include "tools/solver/level_probe.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/transform.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "game/chasers/chaser.hpp"
#include "game/chasers/cone_of_vision.hpp"
#include "game/chasers/patrol_handler.hpp"
#include "game/chasers/static_waypoint.hpp"
#include "game/flow/game_configs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/player/player_movement.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/crawlable_object.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "tools/solver/run_log.hpp"

namespace solver {

using engine::Vector2;
using engine::Vector3;

int PlanGrid::CellOf(const Vector2& p) const {
  const int x = std::clamp(static_cast<int>(std::floor((p.x - min.x) / cell)), 0, w - 1);
  const int z = std::clamp(static_cast<int>(std::floor((p.y - min.y) / cell)), 0, h - 1);
  return Index(x, z);
}

// Scans the whole grid by distance to cell centres; on a tie the lower index stays.
int PlanGrid::NearestWalkable(const Vector2& p) const {
  int best = -1;
  float bestD = 1e9f;
  for (int i = 0; i < size(); ++i)
    if (walkable[i]) {
      const float d = glm::distance(Center(i), p);
      if (d < bestD) bestD = d, best = i;
    }
  return best;
}

namespace {

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

}  // namespace

void ReadLayout(engine::Engine& eng, LevelPicture& pic) {
  auto* surface = eng.FindObjectOfType<engine::NavSurface>();
  if (!surface || !surface->EnsureBaked())
    throw engine::ContentError(fmt::format("Level{}: no baked navigation surface; a level needs one", pic.level));
  const engine::NavGrid& nav = surface->grid();
  pic.navMin = nav.min();
  pic.navCell = nav.cellSize();
  pic.navW = nav.innerWidth();
  pic.navH = nav.innerDepth();
  pic.navBlocked.assign(static_cast<std::size_t>(pic.navW * pic.navH), 0);
  // The inner area starts at index 1 of the navigation grid on both axes, hence the shift by one.
  for (int z = 0; z < pic.navH; ++z)
    for (int x = 0; x < pic.navW; ++x) pic.navBlocked[z * pic.navW + x] = nav.Blocked(x + 1, z + 1) ? 1 : 0;
  PlanGrid& g = pic.grid;
  g.min = nav.min();
  // Rounding down drops a last strip narrower than a cell: 10.1 m over 0.4 m gives 25 cells,
  // covering 10 m.
  g.w = static_cast<int>(std::floor(pic.navSize().x / g.cell));
  g.h = static_cast<int>(std::floor(pic.navSize().y / g.cell));
  g.walkable.assign(static_cast<std::size_t>(g.size()), 0);
  for (int i = 0; i < g.size(); ++i) {
    const engine::NavCell c = nav.CellOf(g.Center(i));
    g.walkable[i] = nav.Walkable(c.x, c.z) ? 1 : 0;
  }

  Player* baby = eng.FindObjectOfType<Player>();
  pic.babyStart = Flat(baby->transform().position());
  if (auto* hide = baby->gameObject().GetComponent<PlayerHideHandler>()) pic.hiding = hide->enabled();
  if (auto* move = baby->gameObject().GetComponent<PlayerMovement>(); move && move->gameConfigs) {
    pic.walkSpeed = move->gameConfigs->PlayerWalkSpeed();
    pic.runSpeed = move->gameConfigs->PlayerRunSpeed();
    pic.chaserRunSpeed = move->gameConfigs->ChaserRunSpeed();
  }
  if (auto* toy = eng.FindObjectOfType<InteractableObject>()) pic.object = Flat(toy->transform().position());
  if (auto* finish = eng.FindObjectOfType<Finish>()) pic.finish = Flat(finish->transform().position());
  // A chain level replaces the object and finish read just above, so this has to come after them.
  // With several ChainEnd objects the last one listed stays.
  if (auto* bucket = eng.FindObjectOfType<ChainReactionObject>()) {
    pic.chain = true;
    pic.object = Flat(bucket->transform().position());
    for (engine::GameObject* end : eng.FindGameObjectsWithTag("ChainEnd")) pic.finish = Flat(end->transform().position());
  }
  for (CrawlableObject* t : eng.FindObjectsOfType<CrawlableObject>()) pic.tables.push_back(Flat(t->transform().position()));
  for (BasicChaser* c : eng.FindObjectsOfType<BasicChaser>()) pic.runners.push_back(Flat(c->transform().position()));
  for (PatrolHandler* p : eng.FindObjectsOfType<PatrolHandler>()) {
    std::vector<Vector2> route;
    for (auto& w : p->waypoints)
      if (w) route.push_back(Flat(w->position()));
    pic.routes.push_back(route);
  }
  for (StaticWaypoint* s : eng.FindObjectsOfType<StaticWaypoint>()) pic.posts.push_back(Flat(s->transform().position()));

  const int obstacleLayer = eng.project().NameToLayer("Obstacle");
  for (engine::BoxCollider* box : eng.FindObjectsOfType<engine::BoxCollider>()) {
    if (box->isTrigger || box->gameObject().layer() != obstacleLayer || !box->gameObject().activeInHierarchy()) continue;
    const engine::Transform& t = box->transform();
    Footprint f;
    const Vector3 h = box->size * 0.5f;
    const Vector3 local[4] = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}};
    // Going through the transform applies the box's rotation and scale, and the corners run round
    // the outline in order.
    for (int k = 0; k < 4; ++k) f.corner[k] = Flat(t.TransformPoint(box->center + local[k]));
    // True unless the name begins with Wall: Wall_2 counts as a wall, BigWall as furniture.
    f.furniture = box->gameObject().name().rfind("Wall", 0) != 0;
    pic.obstacles.push_back(f);
  }
}


// The eye offset is added in world axes, not turned with the chaser. Yaw is measured from +z
// toward +x, so facing +x gives 90 degrees; MarkSeen turns it back with sine for x and cosine for
// z. On a null result eyeY is left as it was.
std::optional<Cone> Scanning(const ConeOfVision& c, float& eyeY) {
  if (!c.enabled() || !c.gameObject().activeInHierarchy() || !c.shouldScanForTargets) return std::nullopt;
  const Vector3 eye = c.transform().position() + c.offset;
  Vector3 fwd = c.transform().forward();
  fwd.y = 0;
  // A view straight up or down has no floor direction and could not be normalized.
  if (glm::length(fwd) < 1e-4f) return std::nullopt;
  fwd = glm::normalize(fwd);
  eyeY = eye.y;
  return Cone{Flat(eye), glm::degrees(std::atan2(fwd.x, fwd.z)), c.visionRadius, c.visionAngle};
}

// Only sets flags and clears none, so calls for several cones add up in one mask. Distance is
// measured in space but the opening on the floor: with radius 5 and an eye 3 m above babyY, cells
// up to 4 m away can be seen.
void MarkSeen(const PlanGrid& g, const Cone& cone, float eyeY, float babyY, int obstacleMask,
              std::vector<std::uint8_t>& seen) {
  const Vector3 eye(cone.eye.x, eyeY, cone.eye.y);
  const Vector3 fwd(std::sin(glm::radians(cone.yaw)), 0, std::cos(glm::radians(cone.yaw)));
  const float r = cone.radius;
  const float cosHalf = std::cos(glm::radians(cone.angle * 0.5f));
  const int x0 = std::max(0, static_cast<int>((eye.x - r - g.min.x) / g.cell));
  const int x1 = std::min(g.w - 1, static_cast<int>((eye.x + r - g.min.x) / g.cell));
  const int z0 = std::max(0, static_cast<int>((eye.z - r - g.min.y) / g.cell));
  const int z1 = std::min(g.h - 1, static_cast<int>((eye.z + r - g.min.y) / g.cell));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int i = g.Index(x, z);
      // A cell another cone already sees needs no second ray.
      if (!g.walkable[i] || seen[i]) continue;
      const Vector2 p = g.Center(i);
      const Vector3 to = Vector3(p.x, babyY, p.y) - eye;
      const float d = glm::length(to);
      if (d > r || d < 1e-4f) continue;
      const Vector3 flat = glm::normalize(Vector3(to.x, 0, to.z));
      if (glm::dot(flat, fwd) < cosHalf) continue;
      // The ray ends at the cell, so an obstacle behind it does not hide it.
      if (!engine::Physics::Raycast(eye, to / d, d, obstacleMask)) seen[i] = 1;
    }
}

namespace {

// How near a chaser's body or catch box the baby may come.
constexpr float kReach = 1.3f;

// The cells each cone sees now, as the cone's own scan decides: within the radius, inside
// the opening, and no obstacle on the ray from the eye.
void ReadCones(engine::Engine& eng, LevelPicture& pic, float babyY) {
  const PlanGrid& g = pic.grid;
  std::vector<Cone> cones;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(g.size()), 0);
  for (ConeOfVision* c : eng.FindObjectsOfType<ConeOfVision>()) {
    float eyeY = 0;
    const std::optional<Cone> cone = Scanning(*c, eyeY);
    if (!cone) continue;
    cones.push_back(*cone);
    MarkSeen(g, *cone, eyeY, babyY, c->obstacleMask.value, seen);
  }
  // A chaser's catch box takes the baby that walks into it, seen or not.
  std::vector<std::uint8_t> bodies(static_cast<std::size_t>(g.size()), 0);
  for (Chaser* c : eng.FindObjectsOfType<Chaser>()) {
    if (!c->gameObject().activeInHierarchy()) continue;
    std::vector<Vector2> spots{Flat(c->transform().position())};
    if (c->catchRigidbody) spots.push_back(Flat(c->catchRigidbody->transform().position()));
    for (const Vector2& at : spots) {
      // 1.3 m over cells of 0.4 m is 3.25, rounded up to 4 so that the square holds the whole
      // circle; the distance test then trims the corners.
      const int r = static_cast<int>(std::ceil(kReach / g.cell));
      const int cx = g.X(g.CellOf(at)), cz = g.Z(g.CellOf(at));
      for (int z = cz - r; z <= cz + r; ++z)
        for (int x = cx - r; x <= cx + r; ++x)
          if (g.Inside(x, z) && glm::distance(g.Center(g.Index(x, z)), at) <= kReach) bodies[g.Index(x, z)] = 1;
    }
  }
  // One entry goes into each list per call, even with no cone active, because LevelPicture::Seen
  // looks up seen and bodies by the same tick.
  pic.cones.push_back(std::move(cones));
  pic.seen.push_back(std::move(seen));
  pic.bodies.push_back(std::move(bodies));
}

}  // namespace

namespace {

LevelPicture ProbeWith(const std::filesystem::path& contentDir, int level, double seconds, bool hidden) {
  LevelPicture pic;
  pic.level = level;
  game::Walkthrough still;
  const auto kind = hidden ? game::WalkthroughStep::Kind::Lift : game::WalkthroughStep::Kind::Wait;
  // The times given to the step and to the walkthrough both exceed the probe's length, which
  // leaves PlayAndLog's own limit to stop the run first.
  still.steps = {game::WalkthroughStep{}, game::WalkthroughStep{kind, {}, 0.3f, static_cast<float>(seconds + 5)}};
  still.timeLimit = static_cast<float>(seconds + 30);
  bool read = false;
  const RunLog log = PlayAndLog(contentDir, level, still, seconds, [&](LevelSession& s, int) {
    if (!read) {
      ReadLayout(s.engine(), pic);
      read = true;
    }
    ReadCones(s.engine(), pic, s.baby()->transform().position().y);
  });
  if (!read) throw engine::ContentError(fmt::format("Level{}: the level never started", level));
  pic.startSeen = !log.seenAt.empty() || log.ended;
  pic.probedHidden = hidden;
  return pic;
}

}  // namespace

// Plays the level once, or a second time with the baby hidden; the second picture replaces the
// first entirely, so startSeen then speaks of the hidden run.
LevelPicture Probe(const std::filesystem::path& contentDir, int level, double seconds) {
  LevelPicture pic = ProbeWith(contentDir, level, seconds, false);
  // Where the baby may hide, one seen where it starts can hide there first.
  if (pic.startSeen && pic.hiding) pic = ProbeWith(contentDir, level, seconds, true);
  return pic;
}

}  // namespace solver

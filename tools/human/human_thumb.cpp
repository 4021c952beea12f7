#include "tools/human/human_thumb.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "game/chasers/cone_of_vision.hpp"
#include "game/chasers/runner_cue.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/solver/planner.hpp"

namespace human {

using engine::Vector2;
using engine::Vector3;

namespace {

// The screen as remembered: enough frames for the slowest reaction and the look back
// that tells a turning cone's speed.
constexpr std::size_t kFrames = 64;
// How often the thumb changes its mind, in seconds.
constexpr double kPlanEvery = 0.1;
// How far ahead a person reads a cone's sweep and a chaser's walk.
constexpr double kForesee = 0.8;
constexpr float kBodyForesee = 1.0f;
// The look back that tells how fast a cone turns and a chaser walks.
constexpr double kMotionLook = 0.25;
// A chaser's body and catch box take a baby this near, more for one that runs.
constexpr float kBodyReach = 1.3f;
constexpr float kRunReachPerSpeed = 0.35f;
// The thumb aims this many cells down its way, and straight at a goal this near.
constexpr int kLookAhead = 2;
constexpr float kStraightAt = 1.2f;
// A way home by a table may be this much longer than the straight one; the table counts
// as passed this near its middle.
constexpr float kTableDetour = 1.5f;
constexpr float kUnderTable = 0.8f;
// A runner's reach once the toy is taken, before it starts to move.
constexpr float kRunnerReach = 2.5f;
// Having waited past its patience, the thumb goes anyway for this long.
constexpr double kGoAnyway = 1.5;

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

bool OnScreen(const engine::Camera* cam, const Vector2& p, float y) {
  if (!cam) return true;
  const Vector3 v = cam->WorldToViewportPoint(Vector3(p.x, y, p.y));
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void MarkDisc(const solver::PlanGrid& g, const Vector2& at, float radius, std::vector<std::uint8_t>& cells) {
  const int r = static_cast<int>(std::ceil(radius / g.cell));
  const int cx = g.X(g.CellOf(at)), cz = g.Z(g.CellOf(at));
  for (int z = cz - r; z <= cz + r; ++z)
    for (int x = cx - r; x <= cx + r; ++x)
      if (g.Inside(x, z) && glm::distance(g.Center(g.Index(x, z)), at) <= radius) cells[g.Index(x, z)] = 1;
}

}  // namespace

Hand DrawHand(std::mt19937_64& rng) {
  const auto in = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  Hand h;
  h.reaction = in(kReactionMin, kReactionMax);
  h.wobble = static_cast<float>(in(kWobbleMin, kWobbleMax));
  h.reach = static_cast<float>(in(kReachMin, kReachMax));
  h.liftDelay = in(kLiftMin, kLiftMax);
  h.patience = in(kPatienceMin, kPatienceMax);
  return h;
}

HumanThumb::HumanThumb(engine::Engine& eng, std::uint64_t seed) : eng_(eng), pilot_(eng), rng_(seed) {
  hand_ = DrawHand(rng_);
  system_ = eng_.AddSystem(engine::Phase::Input, game::WalkthroughPlayer::kInputOrder, [this] { Tick(); });
}

HumanThumb::~HumanThumb() { eng_.RemoveSystem(system_); }

void HumanThumb::TakeLevel() {
  solver::ReadLayout(eng_, layout_);
  for (Chaser* c : eng_.FindObjectsOfType<Chaser>()) {
    chasers_.emplace_back(c);
    runner_.push_back(dynamic_cast<BasicChaser*>(c) != nullptr);
    cues_.emplace_back();
    for (RunnerCue* cue : eng_.FindObjectsOfType<RunnerCue>())
      if (cue->chaser.get() == c) cues_.back().reset(cue);
  }
  for (ConeOfVision* c : eng_.FindObjectsOfType<ConeOfVision>()) cones_.emplace_back(c);
  frames_.assign(kFrames, Frame{});
  for (Frame& f : frames_) {
    f.bodies.resize(chasers_.size());
    f.cones.resize(cones_.size());
  }
  danger_.assign(static_cast<std::size_t>(layout_.grid.size()), 0);
  free_ = layout_.grid;
  taken_ = true;
}

void HumanThumb::Look() {
  const engine::Camera* cam = engine::Camera::main();
  head_ = (head_ + 1) % frames_.size();
  Frame& f = frames_[head_];
  f.t = eng_.time().unscaledTime();
  f.valid = true;
  f.baby = Flat(baby_->transform().position());
  for (std::size_t i = 0; i < chasers_.size(); ++i) {
    Body& b = f.bodies[i];
    b.there = chasers_[i] && chasers_[i]->gameObject().activeInHierarchy();
    if (!b.there) continue;
    const Vector3 p = chasers_[i]->transform().position();
    b.at = Flat(p);
    // A cued runner off screen shows by its arrow at the edge (and is heard).
    b.onScreen = OnScreen(cam, b.at, p.y) || (cues_[i] && cues_[i]->Cued());
    sawRunner_ = sawRunner_ || (b.onScreen && runner_[i]);
  }
  for (std::size_t i = 0; i < cones_.size(); ++i) {
    Sight& s = f.cones[i];
    s.there = false;
    if (!cones_[i]) continue;
    const std::optional<solver::Cone> cone = solver::Scanning(*cones_[i], s.eyeY);
    if (!cone) continue;
    s.cone = *cone;
    const float yaw = glm::radians(cone->yaw);
    // A fan that reaches onto the screen shows, even with its chaser off it.
    const Vector2 reach = cone->eye + Vector2(std::sin(yaw), std::cos(yaw)) * (cone->radius * 0.6f);
    s.there = OnScreen(cam, cone->eye, 0) || OnScreen(cam, reach, 0);
  }
}

const HumanThumb::Frame& HumanThumb::Seen(double ago) const {
  const double t = eng_.time().unscaledTime() - ago;
  std::size_t best = head_;
  for (std::size_t k = 0; k < frames_.size(); ++k) {
    const std::size_t i = (head_ + frames_.size() - k) % frames_.size();
    if (!frames_[i].valid) break;
    best = i;
    if (frames_[i].t <= t) break;
  }
  return frames_[best];
}

void HumanThumb::MarkDanger(float babyY) {
  const solver::PlanGrid& g = layout_.grid;
  std::fill(danger_.begin(), danger_.end(), 0);
  const Frame& now = Seen(hand_.reaction);
  const Frame& before = Seen(hand_.reaction + kMotionLook);
  const double dt = now.t - before.t;
  for (std::size_t i = 0; i < chasers_.size(); ++i) {
    const Body& b = now.bodies[i];
    if (!b.there || !b.onScreen) continue;
    const Vector2 v = dt > 0 && before.bodies[i].there ? (b.at - before.bodies[i].at) / static_cast<float>(dt) : Vector2(0);
    float reach = kBodyReach + kRunReachPerSpeed * std::min(glm::length(v), 5.0f);
    if (runner_[i] && baby_->IsStealed()) reach = std::max(reach, kRunnerReach);
    // A walking body is read a little further ahead than a turning cone.
    for (float ahead = 0; ahead <= kBodyForesee; ahead += 0.25f) MarkDisc(g, b.at + v * ahead, reach, danger_);
  }
  for (std::size_t i = 0; i < cones_.size(); ++i) {
    const Sight& s = now.cones[i];
    if (!s.there || !cones_[i]) continue;
    const int mask = cones_[i]->obstacleMask.value;
    solver::MarkSeen(g, s.cone, s.eyeY, babyY, mask, danger_);
    const Sight& b = before.cones[i];
    if (dt <= 0 || !b.there) continue;
    const float turn = WrapDegrees(s.cone.yaw - b.cone.yaw) / static_cast<float>(dt);
    const Vector2 walk = (s.cone.eye - b.cone.eye) / static_cast<float>(dt);
    for (int k = 1; k <= 2; ++k) {
      const float ahead = static_cast<float>(kForesee) * static_cast<float>(k) / 2;
      solver::Cone later = s.cone;
      later.yaw += turn * ahead;
      later.eye += walk * ahead;
      solver::MarkSeen(g, later, s.eyeY, babyY, mask, danger_);
    }
  }
  // A cell beside a seen one is too near for comfort.
  free_.walkable = layout_.grid.walkable;
  for (int i = 0; i < g.size(); ++i) {
    if (!danger_[i]) continue;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx)
        if (g.Inside(g.X(i) + dx, g.Z(i) + dz)) free_.walkable[g.Index(g.X(i) + dx, g.Z(i) + dz)] = 0;
  }
}

Vector2 HumanThumb::Goal() {
  auto* move = baby_->gameObject().GetComponent<PlayerMovement>();
  const bool carrying = baby_->IsStealed() || (move && move->IsChainStarted());
  if (!carrying) return layout_.object;
  if (!tableChosen_) {
    tableChosen_ = true;
    // Runners it has seen will chase the toy: a table not far off the way home trips them.
    const Vector2 at = Flat(baby_->transform().position());
    const float direct = glm::distance(at, layout_.finish);
    float best = direct * kTableDetour;
    if (sawRunner_)
      for (const Vector2& t : layout_.tables) {
        const float via = glm::distance(at, t) + glm::distance(t, layout_.finish);
        if (via < best) best = via, table_ = t, viaTable_ = true;
      }
  }
  if (viaTable_ && glm::distance(Flat(baby_->transform().position()), table_) < kUnderTable) viaTable_ = false;
  return viaTable_ ? table_ : layout_.finish;
}

bool HumanThumb::Decide(const Vector3& babyAt, Vector2& stick) {
  const double now = eng_.time().unscaledTime();
  MarkDanger(babyAt.y);
  const solver::PlanGrid& g = layout_.grid;
  const Vector2 at = Flat(babyAt), goal = Goal();
  stick = {0, 0};
  if (glm::distance(at, goal) < kStraightAt) {
    stick = glm::normalize(goal - at + Vector2(1e-6f));
    return true;
  }
  int from = g.CellOf(at);
  if (!g.walkable[from]) from = g.NearestWalkable(at);
  const int to = g.NearestWalkable(goal);
  if (from < 0 || to < 0) return true;
  const bool anyway = now < goAnywayUntil_;
  const bool inView = !free_.walkable[from] && g.walkable[from];
  if (inView && !anyway) {
    // Seen or about to be: hide where the level allows it, else step out of the way.
    if (layout_.hiding) return false;
    const std::vector<double> out = solver::Distances(g, from);
    int best = -1;
    for (int i = 0; i < g.size(); ++i)
      if (free_.walkable[i] && std::isfinite(out[i]) && (best < 0 || out[i] < out[best])) best = i;
    if (best >= 0) stick = glm::normalize(g.Center(best) - at + Vector2(1e-6f));
    return true;
  }
  if (anyway) free_.walkable = g.walkable;
  std::vector<int> way;
  if (free_.walkable[to]) {
    // Distances run from the goal over the free floor; the baby's own cell joins it.
    free_.walkable[from] = 1;
    way = solver::Descend(free_, solver::Distances(free_, to), from, to);
  }
  if (way.size() < 2) {
    // No free way: wait for the cones to move on, or lose patience.
    if (waitedSince_ < 0) waitedSince_ = now;
    if (now - waitedSince_ > hand_.patience) {
      goAnywayUntil_ = now + kGoAnyway;
      waitedSince_ = -1;
    }
    return true;
  }
  waitedSince_ = -1;
  const Vector2 aim = g.Center(way[std::min<std::size_t>(kLookAhead, way.size() - 1)]);
  if (glm::distance(aim, at) > 1e-3f) stick = glm::normalize(aim - at);
  return true;
}

float HumanThumb::Wobble() {
  const double now = eng_.time().unscaledTime();
  if (now >= nextWobble_) {
    wobbleAim_ = std::uniform_real_distribution<float>(-hand_.wobble, hand_.wobble)(rng_);
    nextWobble_ = now + std::uniform_real_distribution<double>(0.3, 0.8)(rng_);
  }
  // The heading drifts towards the new lean rather than jumping.
  wobbleNow_ += (wobbleAim_ - wobbleNow_) * 0.15f;
  return wobbleNow_;
}

void HumanThumb::Tick() {
  if (!baby_) baby_.reset(eng_.FindObjectOfType<Player>());
  if (!baby_ || !baby_->IsLevelLoaded()) return;
  if (!taken_) TakeLevel();
  if (!started_) {
    pilot_.Tap(pilot_.anchor());
    started_ = true;
    return;
  }
  Look();
  const double now = eng_.time().unscaledTime();
  const Vector2 at = Flat(baby_->transform().position());
  if (glm::distance(at, lastAt_) > 0.05f) {
    heading_ = glm::normalize(at - lastAt_);
    lastAt_ = at;
  }
  if (eng_.time().timeScale() == 0.0f) {
    if (frozeAt_ < 0) {
      frozeAt_ = lastFreeze_ = now;
      ++freezes_;
    }
    if (pilot_.down() && now - frozeAt_ >= hand_.liftDelay) {
      pilot_.Lift();
      liftedAt_ = now;
    }
    return;
  }
  frozeAt_ = -1;
  // A lifted finger comes back a reaction later.
  if (!pilot_.down() && liftedAt_ >= 0 && now - liftedAt_ < hand_.reaction) return;
  if (now >= nextPlan_) {
    nextPlan_ = now + kPlanEvery;
    hideNow_ = !Decide(baby_->transform().position(), stick_);
  }
  if (hideNow_) {
    if (pilot_.down()) {
      pilot_.Lift();
      liftedAt_ = now;
    }
    return;
  }
  if (stick_ == Vector2(0)) {
    pilot_.Hold();
    return;
  }
  const float a = glm::radians(Wobble()), c = std::cos(a), s = std::sin(a);
  pilot_.Steer(Vector2(stick_.x * c - stick_.y * s, stick_.x * s + stick_.y * c) * hand_.reach);
}

HumanThumb::Near HumanThumb::Nearest() const {
  Near n;
  if (!baby_ || chasers_.empty()) return n;
  const Vector2 at = Flat(baby_->transform().position());
  float best = 1e9f;
  std::size_t k = 0;
  for (std::size_t i = 0; i < chasers_.size(); ++i)
    if (chasers_[i]) {
      const float d = glm::distance(Flat(chasers_[i]->transform().position()), at);
      if (d < best) best = d, k = i, n.chaser = chasers_[i].get();
    }
  if (!n.chaser || frames_.empty()) return n;
  // Where it was a moment before the catch, as the thumb saw it then.
  const Frame& then = Seen(hand_.reaction + 0.5);
  n.onScreen = then.bodies[k].there && then.bodies[k].onScreen;
  const Vector2 to = then.bodies[k].at - then.baby;
  n.behind = glm::length(to) > 1e-3f && glm::dot(glm::normalize(to), heading_) < 0;
  return n;
}

}  // namespace human

/*
 * Moves an object over a navigation surface along a path of corners, in the horizontal plane.
 * SetDestination only stores the target and sets pending_; the next Step plans the path and then
 * walks it, speeding up and braking on the way. Enabling, warping, losing the surface and relevant
 * grid changes also just set pending_, so several requests before a Step cost one plan. corners_,
 * tail_ and next_ belong together: tail_ holds the path length from each corner to the end, and
 * next_ is the corner being approached.
 */
#include "engine/nav/nav_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"

namespace engine {

ENGINE_REFLECT(NavAgent, "NavAgent") {
  type.base<Component>()
      .ENGINE_FIELD(speed).range(0, 50)
      .ENGINE_FIELD(acceleration).range(0, 1000)
      .ENGINE_FIELD(angularSpeed).range(0, 7200)
      .ENGINE_FIELD(stoppingDistance).range(0, 100)
      .ENGINE_FIELD(radius).range(0, 10)
      .method("SetDestination", ValueKind::Vec3,
              [](NavAgent& a, const Value& v) { a.SetDestination(std::get<Vector3>(v)); })
      .method("Warp", ValueKind::Vec3, [](NavAgent& a, const Value& v) { a.Warp(std::get<Vector3>(v)); })
      .ENGINE_METHOD(ResetPath);
}

namespace {
// Arrival tolerance: float error from reading the transform back.
constexpr float kArrive = 1e-3f;

// World z becomes the y of the result, so a flat point's y goes back into z.
Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }
}  // namespace

void NavAgent::OnEnable() {
  NavWorld::Get().Add(this);
  surface_ = nullptr;  // looked up again: the old one may have gone while this was off
  if (hasTarget_) pending_ = true;
}

// Target and path are kept, so OnEnable can ask for a new plan to the same target.
void NavAgent::OnDisable() {
  NavWorld::Get().Remove(this);
  Halt();
}

void NavAgent::Halt() {
  currentSpeed_ = 0;
  velocity_ = Vector3(0.0f);
}

// True means that the agent stands on a surface and the request is taken, not that the target can
// be reached. A refusal leaves the earlier target in place.
bool NavAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) return false;
  if (!surface_ || !surface_->Contains(transform().position())) surface_ = NavWorld::Get().SurfaceAt(transform().position());
  if (!surface_) return false;
  target_ = target;
  hasTarget_ = true;
  pending_ = true;
  return true;
}

// A planned path's own end comes first, and it can differ from the target when the path is only
// partial.
Vector3 NavAgent::destination() const {
  if (hasPath_ && !corners_.empty()) return corners_.back();
  return hasTarget_ ? target_ : transform().position();
}

float NavAgent::remainingDistance() const {
  // Also 0 between a first SetDestination and the Step that plans it, so 0 alone does not prove
  // arrival.
  if (!hasPath_ || next_ >= static_cast<int>(corners_.size())) return 0.0f;
  const float d = glm::length(Flat(corners_[next_]) - Flat(transform().position())) + tail_[next_];
  // Within the arrival tolerance the agent counts as stopped where it should.
  return d <= stoppingDistance + kArrive ? std::min(d, stoppingDistance) : d;
}

void NavAgent::set_isStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) Halt();
}

void NavAgent::set_speed(float value) {
  speed = value;
  if (speed <= 0) Halt();
}

// The object is moved even where there is no surface; the result tells whether one was found.
bool NavAgent::Warp(const Vector3& position) {
  transform().set_position(position);
  Halt();
  surface_ = NavWorld::Get().SurfaceAt(position);
  if (hasTarget_) pending_ = true;
  return surface_ != nullptr;
}

void NavAgent::ResetPath() {
  hasTarget_ = pending_ = hasPath_ = partial_ = false;
  corners_.clear();
  tail_.clear();
  next_ = 0;
  Halt();
}

void NavAgent::Replan() {
  if (hasTarget_) pending_ = true;
}

void NavAgent::ForgetSurface(NavSurface* s) {
  if (surface_ != s) return;
  surface_ = nullptr;
  if (hasTarget_) pending_ = true;
}

void NavAgent::OnGridChanged(const NavGridChange& change) {
  if (!hasTarget_ || !hasPath_ || !surface_) return;
  // Opened cells may give a shorter way (or reach a destination that was cut off).
  if (change.opened || !RemainingPathClear(surface_->grid())) {
    pending_ = true;
    return;
  }
  // Still clear: the path stays good for reuse.
  planVersion_ = surface_->grid().version();
}

bool NavAgent::RemainingPathClear(const NavGrid& grid) const {
  if (!hasPath_) return true;
  Vector2 from = Flat(transform().position());
  // Corners already passed don't matter, so the check runs from the agent's position through next_
  // to the end.
  for (std::size_t i = static_cast<std::size_t>(next_); i < corners_.size(); ++i) {
    const Vector2 to = Flat(corners_[i]);
    if (!grid.LineClear(from, to)) return false;
    from = to;
  }
  return true;
}

void NavAgent::SetCorners(const std::vector<Vector2>& corners, float y) {
  corners_.clear();
  for (const Vector2& c : corners) corners_.emplace_back(c.x, y, c.y);
  // With several corners the first is taken as the start and skipped; a lone corner is itself the
  // goal.
  next_ = corners_.size() > 1 ? 1 : 0;
  RecomputeTail();
}

void NavAgent::RecomputeTail() {
  tail_.assign(corners_.size(), 0.0f);
  // Sums backwards from the end: corners at x = 0, 3 and 7 give tails 7, 4 and 0.
  for (std::size_t i = corners_.size(); i-- > 1;)
    tail_[i - 1] = tail_[i] + glm::length(Flat(corners_[i]) - Flat(corners_[i - 1]));
}

// Follows a slightly moved target by shifting the last corner instead of searching again.
// plannedFor_ stays at the target of the last search, so small shifts can't add up beyond
// kReuseDrift.
bool NavAgent::TryReuse(const NavGrid& grid, const Vector2& from, const Vector2& to) {
  if (!hasPath_ || partial_ || planVersion_ != grid.version() || corners_.size() < 2) return false;
  if (glm::length(to - plannedFor_) > kReuseDrift || !grid.Contains(to)) return false;
  const NavCell c = grid.CellOf(to);
  if (grid.Blocked(c.x, c.z) || grid.Area(c.x, c.z) != area_) return false;
  const std::size_t last = corners_.size() - 1;
  // The changed last leg starts at the agent if it is already on that leg, otherwise at the corner
  // before the last.
  const Vector2 before = static_cast<std::size_t>(next_) >= last ? from : Flat(corners_[last - 1]);
  if (!grid.LineClear(before, to)) return false;
  corners_[last].x = to.x;
  corners_[last].z = to.y;
  tail_[last] = 0;
  if (last >= 1) tail_[last - 1] = glm::length(to - Flat(corners_[last - 1]));
  return true;
}

NavAgent::NavAgent() {
  corners_.reserve(kReservedCorners);
  tail_.reserve(kReservedCorners);
  scratch_.reserve(kReservedCorners);
}

void NavAgent::Plan() {
  // Cleared before anything can fail, so a failed plan is not repeated at each Step but waits for
  // a new request.
  pending_ = false;
  const Vector3 pos = transform().position();
  if (!surface_ || !surface_->Contains(pos)) surface_ = NavWorld::Get().SurfaceAt(pos);
  if (!surface_ || !surface_->EnsureBaked()) {
    hasPath_ = false;
    corners_.clear();
    return;
  }
  NavGrid& grid = surface_->grid();
  const Vector2 from = Flat(pos), to = Flat(target_);
  if (TryReuse(grid, from, to)) return;
  const NavPathStatus status = surface_->pathfinder().FindPath(grid, from, to, scratch_);
  hasPath_ = status != NavPathStatus::Invalid;
  partial_ = status == NavPathStatus::Partial;
  SetCorners(scratch_, pos.y);
  plannedFor_ = to;
  planVersion_ = grid.version();
  if (hasPath_) {
    // back() needs a corner, so FindPath must give at least one whenever its status isn't Invalid.
    const NavCell end = grid.CellOf(Flat(corners_.back()));
    area_ = grid.Area(end.x, end.z);
  }
}

void NavAgent::Step(float dt) {
  if (pending_) Plan();
  if (!hasPath_ || stopped_ || speed <= 0 || next_ >= static_cast<int>(corners_.size())) {
    Halt();
    return;
  }
  // Comes after planning, so a zero dt still yields a path but leaves speed and position alone.
  if (dt <= 0) return;
  Transform& t = transform();
  const Vector3 pos = t.position();
  Vector2 p = Flat(pos);
  const float remaining = glm::length(Flat(corners_[next_]) - p) + tail_[next_];
  const float left = remaining - stoppingDistance;
  if (left <= kArrive) {
    Halt();
    return;
  }
  // Accelerate towards the speed, braking so as to stop at the stopping distance.
  const float brake = acceleration > 0 ? std::sqrt(2.0f * acceleration * left) : speed;
  // With acceleration 8 and 1 unit left, brake is sqrt(16) = 4, so a speed of 6 is held to 4; with
  // 4 units left it is 8 and the full 6 applies.
  const float wanted = std::min(speed, brake);
  // Slowing down takes effect at once, while speeding up gains at most acceleration * dt. An
  // acceleration of 0 means full speed immediately.
  if (acceleration <= 0 || currentSpeed_ > wanted)
    currentSpeed_ = wanted;
  else
    currentSpeed_ = std::min(wanted, currentSpeed_ + acceleration * dt);
  float travel = std::min(currentSpeed_ * dt, left);
  // The loop uses travel up, and the arrival test below needs the whole distance.
  const float moved = travel;
  Vector2 dir(0.0f);
  const int n = static_cast<int>(corners_.size());
  // One step can round corners: with 0.3 to travel and a corner 0.1 away, 0.2 goes into the next
  // leg. next_ stops at the last corner, so it stays a valid index.
  while (travel > 0 && next_ < n) {
    const Vector2 seg = Flat(corners_[next_]) - p;
    const float len = glm::length(seg);
    // A leg of almost no length keeps the previous direction and avoids dividing by zero.
    if (len > 1e-6f) dir = seg / len;
    if (len <= travel) {
      p = Flat(corners_[next_]);
      travel -= len;
      if (next_ < n - 1) ++next_;
      else break;
    } else {
      p += dir * travel;
      travel = 0;
    }
  }
  t.set_position({p.x, pos.y, p.y});
  velocity_ = Vector3(dir.x, 0.0f, dir.y) * currentSpeed_;
  // Must follow the velocity assignment, so that the step that arrives ends with zero velocity.
  if (left - moved <= kArrive) Halt();
  // Without a direction there is nothing to face. The turn is limited per step: 360 degrees a
  // second at dt 0.02 allows 7.2 degrees.
  if (dir != Vector2(0.0f) && angularSpeed > 0) {
    const Quaternion want = math::LookRotation({dir.x, 0.0f, dir.y});
    t.set_rotation(math::RotateTowards(t.rotation(), want, angularSpeed * dt));
  }
}

}  // namespace engine

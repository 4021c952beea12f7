#pragma once
// An agent that walks its scene object along paths on the navigation surface under it.
// Paths are planned in the navigation step of the frame (pathPending until then), so
// setting a destination many times in a frame costs one plan. While switched off it
// neither moves nor plans and leaves its transform to others; switched on again it plans
// from where the transform stands. It moves in the floor plane and keeps its height.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/nav/nav_grid.hpp"

namespace engine {

class NavSurface;

class NavAgent final : public Component {
 public:
  // Room for a long path's corners, kept from load, so planning during a chase allocates nothing.
  static constexpr std::size_t kReservedCorners = 64;
  NavAgent();
  // A destination that moves less than this from the one last planned for reuses the
  // path when the last corner still sees it.
  static constexpr float kReuseDrift = 1.0f;

  float speed = 3.5f;          // world units per second
  float acceleration = 8.0f;   // world units per second squared
  float angularSpeed = 120.0f; // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;         // drawn by the debug view; clearance comes from the surface

  void OnEnable() override;
  void OnDisable() override;

  // Asks for a path to `target`; false (and nothing changes) while switched off or
  // when no surface holds the agent.
  bool SetDestination(const Vector3& target);
  // The end of the current path (the nearest reachable point for a partial path), else
  // the destination asked for.
  Vector3 destination() const;
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  bool pathPartial() const { return hasPath_ && partial_; }
  // Along the path from the agent to its end; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const { return velocity_; }
  bool isStopped() const { return stopped_; }
  void set_isStopped(bool stopped);
  void set_speed(float value);
  // Moves the agent at once; a destination it had is planned again from there.
  bool Warp(const Vector3& position);
  void ResetPath();

  // The corners of the current path, the agent's start first.
  const std::vector<Vector3>& corners() const { return corners_; }
  int nextCorner() const { return next_; }
  NavSurface* surface() const { return surface_; }

  // Called by the navigation step.
  void Step(float dt);
  void Replan();
  void OnGridChanged(const NavGridChange& change);
  void ForgetSurface(NavSurface* s);

 private:
  void Plan();
  bool TryReuse(const NavGrid& grid, const Vector2& from, const Vector2& to);
  void SetCorners(const std::vector<Vector2>& corners, float y);
  void RecomputeTail();
  bool RemainingPathClear(const NavGrid& grid) const;
  void Halt();

  Vector3 target_{0.0f};
  Vector2 plannedFor_{0.0f};
  bool hasTarget_ = false;
  bool pending_ = false;
  bool hasPath_ = false;
  bool partial_ = false;
  bool stopped_ = false;
  std::vector<Vector3> corners_;
  std::vector<float> tail_;  // path length from each corner to the end
  std::vector<Vector2> scratch_;
  int next_ = 0;
  int area_ = -1;
  std::uint64_t planVersion_ = 0;
  float currentSpeed_ = 0;
  Vector3 velocity_{0.0f};
  NavSurface* surface_ = nullptr;
};

}  // namespace engine

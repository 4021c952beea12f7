#pragma once
// The eye of a chaser: scans for targets inside a cone that obstacles can block, and draws
// a flat fan of what it sees, cut back by obstacles, every frame after the updates.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/nearby_shapes.hpp"

namespace engine {
class Collider;
class Mesh;
class MeshRenderer;
}  // namespace engine

class ConeOfVision : public engine::Component {
 public:
  struct RaycastData {
    bool Hit = false;
    engine::Vector3 Point{0.0f};
    float Distance = 0;
    float Angle = 0;
    RaycastData() = default;
    RaycastData(bool hit, const engine::Vector3& point, float distance, float angle)
        : Hit(hit), Point(point), Distance(distance), Angle(angle) {}
  };
  struct MeshEdgePosition {
    engine::Vector3 PointA{0.0f};
    engine::Vector3 PointB{0.0f};
  };

  ConeOfVision();
  ~ConeOfVision() override;

  engine::LayerMask obstacleMask;
  float visionRadius = 5;
  float visionAngle = 20;
  engine::Vector3 direction{0, 0, 1};
  engine::Vector3 eulerAngles{0.0f};
  engine::Vector3 offset{0.0f};
  bool shouldScanForTargets = true;
  engine::LayerMask targetMask;
  float scanFrequencyInSeconds = 1;
  float meshDensity = 0.2f;
  int edgePrecision = 3;
  float edgeThreshold = 0.5f;
  engine::Handle<engine::MeshRenderer> visionMeshFilter;
  std::vector<engine::Handle<engine::Transform>> VisibleTargets;

  engine::Transform* DetectedTarget() const { return detectedTarget_.get(); }
  float VisionAngle() const { return visionAngle; }
  void set_VisionAngle(float value) { visionAngle = value; }
  void EnableMeshRenderer();
  void DisableMeshRenderer();

  const engine::Mesh& mesh() const { return *visionMesh_; }
  float LastScanTimestamp() const { return lastScanTimestamp_; }

  void Awake() override;
  void Start() override;

  // The steps of one frame, callable on their own by tests and tools.
  void OnLateUpdate();
  void ScanForTargets();
  void DrawMesh();
  static engine::Vector3 DirectionFromAngle(float angle, float additionalAngle);

 private:
  engine::Vector3 Center() const;
  // The sweep's rays, against the obstacles DrawMesh gathered for this frame's sector.
  MeshEdgePosition FindMeshEdgePosition(const RaycastData& minimumViewCast, const RaycastData& maximumViewCast) const;
  RaycastData RaycastAtAngle(float angle) const;
  void WriteFanNormals(engine::Mesh& m) const;
  engine::Bounds SectorBounds(const engine::Vector3& center, float fromAngle) const;

  std::unique_ptr<engine::Mesh> visionMesh_;
  std::vector<engine::Collider*> targetsWithinDistance_;
  engine::Handle<engine::Transform> target_;
  engine::Vector3 directionToTarget_{0.0f};
  float distanceToTarget_ = 0;
  float lastScanTimestamp_ = 0;
  engine::Handle<engine::MeshRenderer> renderer_;
  engine::Handle<engine::Transform> detectedTarget_;
  std::vector<engine::Vector3> viewPoints_;  // reused every frame
  engine::NearbyShapes obstacles_;            // reused every frame
};

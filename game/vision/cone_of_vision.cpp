#include "game/vision/cone_of_vision.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/profiler.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/core/frame_streams.hpp"

using namespace engine;

namespace {
// Float positions put a target meant to sit exactly on the border a hair either side of
// it; the border belongs to the outside.
constexpr double kBorderToleranceDegrees = 1e-4;

double AngleBetween(const Vector3& a, const Vector3& b) {
  const glm::dvec3 da(a), db(b);
  return std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db)) * 180.0 / 3.14159265358979323846;
}

bool IsZeroVector(const Vector3& p) { return glm::dot(p, p) < 1e-10f; }
}  // namespace

ConeOfVision::ConeOfVision() : visionMesh_(std::make_unique<Mesh>()), targetsWithinDistance_(16, nullptr) {}
ConeOfVision::~ConeOfVision() = default;

void ConeOfVision::Awake() {
  if (MeshRenderer* holder = visionMeshFilter.get()) {
    holder->SetMesh(visionMesh_.get());
    renderer_.reset(holder->gameObject().GetComponent<MeshRenderer>());
  }
}

void ConeOfVision::Start() {
  // Bound to the object's life only: a disabled cone keeps scanning and drawing.
  auto sweep = [this](const rx::Unit&) {
    // The profiler counts the sweep as the cone's own work, not as an anonymous stream's.
    engine::ComponentTimer timer(typeid(ConeOfVision));
    OnLateUpdate();
  };
  Keep(rx::every_late_update().Subscribe(sweep));
}

void ConeOfVision::EnableMeshRenderer() {
  if (MeshRenderer* r = renderer_.get()) r->set_enabled(true);
}

void ConeOfVision::DisableMeshRenderer() {
  if (MeshRenderer* r = renderer_.get()) r->set_enabled(false);
}

Vector3 ConeOfVision::Center() const { return transform().position() + offset; }

void ConeOfVision::OnLateUpdate() {
  direction = transform().forward();
  eulerAngles = transform().eulerAngles();
  const float now = static_cast<float>(Engine::Get().time().time());
  if (now - lastScanTimestamp_ > scanFrequencyInSeconds && shouldScanForTargets) ScanForTargets();
  DrawMesh();
}

void ConeOfVision::ScanForTargets() {
  lastScanTimestamp_ = static_cast<float>(Engine::Get().time().time());
  detectedTarget_.reset();
  VisibleTargets.clear();
  const Vector3 center = Center();
  // The buffer only grows: a full buffer may have cut the answer short, so ask again.
  int found = 0;
  for (;;) {
    found = Physics::OverlapSphereNonAlloc(center, visionRadius, targetsWithinDistance_, targetMask);
    if (found < static_cast<int>(targetsWithinDistance_.size())) break;
    targetsWithinDistance_.resize(targetsWithinDistance_.size() * 2);
  }
  const double halfAngle = visionAngle * 0.5;
  for (int k = 0; k < found; ++k) {
    Collider* candidate = targetsWithinDistance_[static_cast<std::size_t>(k)];
    target_.reset(&candidate->transform());
    const Vector3 toTarget = target_->position() - center;
    const float length = glm::length(toTarget);
    if (length < 1e-6f) continue;  // no direction to look in
    directionToTarget_ = toTarget / length;
    // Distance was settled by the sphere query; angle next; the ray last.
    if (AngleBetween(direction, directionToTarget_) >= halfAngle - kBorderToleranceDegrees) continue;
    distanceToTarget_ = length;
    RaycastHit hit;
    if (!Physics::Raycast(center, directionToTarget_, hit, distanceToTarget_, obstacleMask)) {
      detectedTarget_ = target_;
      VisibleTargets.push_back(target_);
    }
  }
}

Vector3 ConeOfVision::DirectionFromAngle(float angle, float additionalAngle) {
  const float t = (angle + additionalAngle) * (math::kPi / 180.0f);
  return {std::sin(t), 0.0f, std::cos(t)};
}

ConeOfVision::RaycastData ConeOfVision::RaycastAtAngle(float angle) const {
  const Vector3 dir = DirectionFromAngle(angle, 0);
  const Vector3& center = obstacles_.origin();
  RaycastHit hit;
  if (obstacles_.Raycast(dir, hit, visionRadius)) return {true, hit.point, hit.distance, angle};
  return {false, center + dir * visionRadius, visionRadius, angle};
}

Bounds ConeOfVision::SectorBounds(const Vector3& center, float fromAngle) const {
  // The sector's box: its apex, both ends of the arc and the arc's extremes along X and Z.
  Bounds b{center, center};
  auto include = [&b, &center, this](float angle) {
    const Vector3 p = center + DirectionFromAngle(angle, 0) * visionRadius;
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  };
  const float toAngle = fromAngle + visionAngle;
  include(fromAngle);
  include(toAngle);
  if (visionAngle >= 360) {
    b.min = center - Vector3(visionRadius, 0, visionRadius);
    b.max = center + Vector3(visionRadius, 0, visionRadius);
  } else {
    for (float k = std::ceil(fromAngle / 90.0f) * 90.0f; k < toAngle; k += 90.0f) include(k);
  }
  // Margin for rounding in the rays' end points.
  const Vector3 pad(1e-3f);
  return {b.min - pad, b.max + pad};
}

ConeOfVision::MeshEdgePosition ConeOfVision::FindMeshEdgePosition(const RaycastData& minimumViewCast,
                                                                  const RaycastData& maximumViewCast) const {
  MeshEdgePosition edge{minimumViewCast.Point, maximumViewCast.Point};
  float low = minimumViewCast.Angle;
  float high = maximumViewCast.Angle;
  for (int i = 0; i < edgePrecision; ++i) {
    const float middle = (high + low) * 0.5f;
    const RaycastData sample = RaycastAtAngle(middle);
    const bool firstSide =
        minimumViewCast.Hit && std::abs(minimumViewCast.Distance - sample.Distance) <= edgeThreshold;
    if (firstSide) {
      low = middle;
      edge.PointA = sample.Point;
    } else {
      high = middle;
      edge.PointB = sample.Point;
    }
  }
  return edge;
}

void ConeOfVision::DrawMesh() {
  const int stepCount = static_cast<int>(std::nearbyint(meshDensity * visionAngle));
  viewPoints_.clear();
  // Each ray adds at most itself and an edge's two points: room for the most a sweep can
  // make, once, so that a frame with more edges than any before does not grow the buffers.
  const std::size_t most = stepCount > 0 ? static_cast<std::size_t>(stepCount + 1) * 3 : 0;
  viewPoints_.reserve(most);
  // A step count of 0 would divide the opening by zero: no fan, like a negative count.
  if (stepCount > 0) {
    const Vector3 center = Center();
    const float fromAngle = eulerAngles.y - visionAngle / 2;
    // One broadphase query for the whole sector; every ray of the sweep stays inside it.
    obstacles_.Gather(SectorBounds(center, fromAngle), center, obstacleMask);
    obstacles_.KeepInsideFan(fromAngle, fromAngle + visionAngle);
    const float stepAngle = visionAngle / static_cast<float>(stepCount);
    RaycastData previous;
    for (int i = 0; i <= stepCount; ++i) {
      const float angle = fromAngle + stepAngle * static_cast<float>(i);
      const RaycastData sample = RaycastAtAngle(angle);
      if (i >= 1) {
        const bool edge = previous.Hit != sample.Hit ||
                          (previous.Hit && sample.Hit && std::abs(previous.Distance - sample.Distance) > edgeThreshold);
        if (edge) {
          const MeshEdgePosition e = FindMeshEdgePosition(previous, sample);
          if (!IsZeroVector(e.PointA)) viewPoints_.push_back(e.PointA);
          if (!IsZeroVector(e.PointB)) viewPoints_.push_back(e.PointB);
        }
      }
      viewPoints_.push_back(sample.Point);
      previous = sample;
    }
  }

  const std::size_t n = viewPoints_.size();
  Mesh& m = *visionMesh_;
  m.vertices.clear();
  m.indices.clear();
  m.uv.clear();
  m.vertices.reserve(most + 1);
  m.indices.reserve(most * 3);
  m.uv.reserve(most + 1);
  m.normals.reserve(most + 1);
  // The apex is the rays' origin: the offset is in world axes, so it goes through the same
  // world-to-local step as the points.
  const Matrix4 worldToLocal = transform().worldToLocalMatrix();
  m.vertices.emplace_back(worldToLocal * Vector4(Center(), 1.0f));
  for (const Vector3& p : viewPoints_) m.vertices.emplace_back(worldToLocal * Vector4(p, 1.0f));
  for (std::size_t j = 0; j + 1 < n; ++j) {
    m.indices.push_back(0);
    m.indices.push_back(static_cast<std::uint32_t>(j + 1));
    m.indices.push_back(static_cast<std::uint32_t>(j + 2));
  }
  WriteFanNormals(m);
}

void ConeOfVision::WriteFanNormals(Mesh& m) const {
  // The fan lies flat in the world: every vertex takes the plane's normal, brought into the
  // object's frame (inverse transpose of the frame's turn and scale), on the side its
  // clockwise triangles face.
  Vector3 n = math::kUp;
  if (!m.indices.empty()) {
    const glm::mat3 toWorld(transform().localToWorldMatrix());
    n = glm::transpose(toWorld) * math::kUp;
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : math::kUp;
    const Vector3& a = m.vertices[m.indices[0]];
    const Vector3 face = glm::cross(m.vertices[m.indices[1]] - a, m.vertices[m.indices[2]] - a);
    if (glm::dot(face, n) < 0) n = -n;
  }
  m.normals.assign(m.vertices.size(), n);
  m.MarkChanged();
}

ENGINE_REFLECT(ConeOfVision, "ConeOfVision") {
  type.base<Component>()
      .ENGINE_FIELD(obstacleMask)
      .ENGINE_FIELD(visionRadius).range(0, 100)
      .ENGINE_FIELD(visionAngle).range(0, 360)
      .ENGINE_FIELD(offset)
      .ENGINE_FIELD(shouldScanForTargets)
      .ENGINE_FIELD(targetMask)
      .ENGINE_FIELD(scanFrequencyInSeconds).range(0, 60)
      .ENGINE_FIELD(meshDensity).range(0, 2)
      .ENGINE_FIELD(edgePrecision).range(0, 16)
      .ENGINE_FIELD(edgeThreshold).range(0, 100)
      .ENGINE_FIELD(visionMeshFilter)
      .ENGINE_METHOD(EnableMeshRenderer)
      .ENGINE_METHOD(DisableMeshRenderer)
      .ENGINE_METHOD(set_VisionAngle);
}

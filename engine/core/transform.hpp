#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

enum class Space { World, Self };

// Placement of a scene object, with its parent and ordered children.
class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  Transform* Find(const std::string& path) const;  // "a/b/c" by child names
  Transform& root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;

  // Reparents. With worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void set_localPosition(const Vector3& p);
  void set_localRotation(const Quaternion& q);
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(math::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void set_position(const Vector3& p);
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void set_eulerAngles(const Vector3& e) { set_rotation(math::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }
  void set_forward(const Vector3& f) { set_rotation(math::LookRotation(f)); }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  // Rotates by Euler angles (degrees) about the world axes or the local ones.
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::kUp);
  // Turns about the vertical only, so the object stays upright.
  void LookAtHorizontal(const Vector3& worldPoint);

  // Bumped on every change of this transform or an ancestor; lets systems skip unchanged work.
  std::uint64_t version() const { return version_; }
  // Bumped on every change of any transform; lets systems skip work when nothing moved.
  static std::uint64_t globalVersion();

  // A pose written to many transforms of one tree at once (an animator's bones): take a
  // batch, set each with SetLocalPoseIn. A transform changes version once per batch however
  // many of its ancestors move, where a set per bone would mark every subtree again.
  static std::uint64_t BeginBatch();
  // Whether the pose differed (the transform then counts as changed).
  bool SetLocalPoseIn(std::uint64_t batch, const Vector3& position, const Quaternion& rotation);

 private:
  friend class GameObject;
  void MarkDirty();
  void MarkDirtyIn(std::uint64_t batch);
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  mutable Matrix4 world_{1.0f};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t markedInBatch_ = 0;
};

}  // namespace engine

/*
 * Places objects in a tree: each transform stores its pose relative to its parent and derives
 * world values on demand. Writes go to the local fields and then mark the whole subtree dirty,
 * while reads of the world matrix rebuild only what is dirty, pulling parents up to date first.
 * World setters convert their argument into the parent's space and end in the local setters.
 * Reparenting also keeps the scene's root list, object ownership and activity in step with the
 * tree.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {
// Equals translation * rotation * scale without the matrix products: scaling the rotation's
// columns applies scale first, and the last column holds the position.
Matrix4 Trs(const Vector3& p, const Quaternion& r, const Vector3& s) {
  Matrix4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}
}  // namespace

// Walks one path segment per level and takes the first child with that name, without backtracking:
// if two children are called "a" and only the second has a "b", "a/b" gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  while (cur && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Roots have no parent list, so their order comes from the scene; a root outside any scene reports
// 0.
int Transform::GetSiblingIndex() const {
  if (!parent_) {
    Scene* s = gameObject().scene();
    if (!s) return 0;
    const auto& roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
  }
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // The index counts positions after removal: in [a, b, c], moving a to 1 gives [b, a, c], and 9
  // is clamped to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// A transform counts as a child of itself, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World pose and activity are read while the old parent is still linked; after the relink they
  // would describe the new place.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  GameObject& go = gameObject();
  const bool wasActive = go.activeInHierarchy();

  Scene* oldScene = go.scene();
  if (parent_)
    DetachFromParent();
  else if (oldScene)
    oldScene->RemoveRoot(&go);

  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    Scene* target = newParent->gameObject().scene();
    if (target && oldScene && target != oldScene) {
      // Ownership follows the hierarchy into the new scene.
      std::vector<GameObject*> tree{&go};
      // The list grows while it is walked, so it is indexed rather than iterated; the result is
      // the whole subtree, parents before children.
      for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform().children_) tree.push_back(&c->gameObject());
      for (GameObject* g : tree) {
        target->Adopt(oldScene->Release(g));
      }
    }
  } else if (oldScene) {
    oldScene->AddRoot(&go);
  }

  if (worldPositionStays) {
    // These setters convert through parent_, so they must run after the relink.
    set_position(wp);
    set_rotation(wr);
    // World scale is divided by the new parent's per axis: 2 under a parent of 4 becomes 0.5. An
    // axis where the parent is 0 keeps the world value, avoiding a division by zero.
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Needed even when the local pose is kept, because the cached matrix was built from the old
  // parent; it also covers the direct write to localScale_.
  MarkDirty();
  const bool nowActive = go.activeInHierarchy();
  if (go.live() && !go.destroyed() && wasActive != nowActive) go.PropagateActivity(nowActive);
}

namespace {
std::uint64_t g_transformVersion = 0;
}

std::uint64_t Transform::globalVersion() { return g_transformVersion; }

// Does not stop at transforms that are already dirty, since their version must still change for
// those who compare it.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  ++g_transformVersion;
  for (Transform* c : children_) c->MarkDirty();
}

namespace {
std::uint64_t g_lastBatch = 0;
}

// Ids start at 1, so the initial markedInBatch_ of 0 matches no batch.
std::uint64_t Transform::BeginBatch() { return ++g_lastBatch; }

// A mark means that all descendants were marked too, so in a chain a-b-c setting a visits three
// transforms and setting b and c stops at once. World matrices should be read only after the
// batch's last pose: a read clears dirty_, and the early return would not set it again.
void Transform::MarkDirtyIn(std::uint64_t batch) {
  if (markedInBatch_ == batch) return;  // this subtree is marked already
  markedInBatch_ = batch;
  dirty_ = true;
  ++version_;
  ++g_transformVersion;
  for (Transform* c : children_) c->MarkDirtyIn(batch);
}

bool Transform::SetLocalPoseIn(std::uint64_t batch, const Vector3& position, const Quaternion& rotation) {
  // Stored normalised: compare like with like, or a pose that holds still would look moved.
  const Quaternion q = glm::normalize(rotation);
  if (localRotation_ == q && localPosition_ == position) return false;
  localRotation_ = q;
  localPosition_ = position;
  MarkDirtyIn(batch);
  return true;
}

void Transform::set_localPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::set_localRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::set_localScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

// A clean transform has clean ancestors, because marking runs downwards and rebuilding starts at
// the parent. The const read writes the cache.
const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    const Matrix4 local = Trs(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(localToWorldMatrix()[3]);
}

// Composed from the quaternions rather than taken from the matrix, whose columns also carry scale.
Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return glm::normalize(parent_->rotation() * localRotation_);
}

// A per-axis product that ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

// Goes through the inverse of the parent's world matrix, which therefore has to be invertible.
void Transform::set_position(const Vector3& p) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Solves world = parent * local for local.
void Transform::set_rotation(const Quaternion& q) {
  set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

// With w = 0 the translation drops out, while rotation and scale still apply.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection only rotates, so a Self step keeps its length in world units whatever the
  // scale.
  set_position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = math::AngleAxis(degrees, axis);
  // Swings the offset from the pivot: at (2,0,0), half a turn about the vertical through (1,0,0)
  // ends at the origin. The orientation then turns by the same amount.
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  set_rotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAtHorizontal(const Vector3& worldPoint) {
  Vector3 dir = worldPoint - position();
  dir.y = 0;
  if (glm::dot(dir, dir) < 1e-12f) return;
  set_rotation(math::LookRotation(dir, math::kUp));
}

}  // namespace engine

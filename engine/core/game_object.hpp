#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

// A scene object: name, tag, layer, activity, a transform and its components.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an object in the active scene, at the root.
  static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // The content this object was built from (after prefab overrides), for copies.
  const std::shared_ptr<const nlohmann::json>& source() const { return source_; }
  void set_source(std::shared_ptr<const nlohmann::json> s) { source_ = std::move(s); }

  // Scene-local id from content ("" for objects made at run time).
  const std::string& content_id() const { return contentId_; }
  void set_content_id(std::string id) { contentId_ = std::move(id); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere (the content loader uses this).
  Component* Attach(std::unique_ptr<Component> component, bool activate = true);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state_.destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state_.destroyed) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Called once when the object is destroyed (after the components' OnDestroy).
  // Subscriptions bound to this object's lifetime use it.
  void OnDestroyed(std::function<void()> callback);

  bool pendingDestroy() const { return pendingDestroy_; }
  bool destroyed() const { return destroyedNow_; }
  // False while the content loader is still building the object.
  bool live() const { return live_; }

  // Engine bookkeeping.
  void set_scene(Scene* scene) { scene_ = scene; }
  void MarkPendingDestroy();
  void DestroyNow();  // runs disable and destroy hooks of the tree; the scene frees it after
  void RemoveDestroyedComponents();
  void set_live_raw(bool v) { live_ = v; }
  // Makes a loaded tree live and runs the creation and enable hooks of its active parts.
  void ActivateTree();
  void set_activeSelf_raw(bool v) { activeSelf_ = v; }

 private:
  friend class Component;
  friend class Transform;
  void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
  void PropagateActivity(bool becameActive);
  static void ActivateComponent(Component& c);
  static void DeactivateComponent(Component& c);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  std::string contentId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool destroyedNow_ = false;
  bool live_ = true;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::function<void()>> onDestroyed_;
  std::shared_ptr<const nlohmann::json> source_;
};

// Deferred destruction: the object (with its children) or component is destroyed at the
// end of the frame. With a delay, after that many seconds of scaled time.
void Destroy(Object* object, float delaySeconds = 0.0f);

}  // namespace engine

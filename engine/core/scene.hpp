#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// An open scene: it owns its scene objects; roots keep their scene order.
class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  void set_loaded(bool v) { loaded_ = v; }
  bool unloading() const { return unloading_; }
  void set_unloading(bool v) { unloading_ = v; }

  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // Ownership bookkeeping for the engine.
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Frees every object whose destruction has run.
  void FreeDestroyed();

 private:
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine

/*
 * Keeps a scene's owned objects and its ordered list of root pointers in step. Release and
 * FreeDestroyed drop an object from both, while Adopt takes ownership without making it a root;
 * that needs a separate AddRoot.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->set_scene(this);
  objects_.push_back(std::move(object));
  return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it)
    if (it->get() == object) {
      auto owned = std::move(*it);
      objects_.erase(it);
      RemoveRoot(object);
      return owned;
    }
  return nullptr;
}

void Scene::AddRoot(GameObject* object) {
  if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) { roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end()); }

void Scene::FreeDestroyed() {
  // Roots go first, while destroyed() can still be read; erasing the objects first would leave
  // dangling pointers in roots_.
  for (auto& o : objects_)
    if (o->destroyed()) RemoveRoot(o.get());
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

}  // namespace engine

#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/asset.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;

// A prefab file: {"type": "Prefab", "root": {object}}. Instances are made by the loader
// from scene files, or at run time with Instantiate.
class Prefab final : public Asset {
 public:
  nlohmann::json root;
};

// Makes a live copy of a prefab under `parent` (or at the root of the active scene).
// Throws ContentError on bad content.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Makes a live copy of an object that was loaded from content, from its content;
// references inside the copy point into the copy.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine

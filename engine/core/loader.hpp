#pragma once
// The content loader: scene files, prefab instances with overrides, and object trees.
//
// An object: {"id", "name", "tag", "layer" (number or name), "active", "position",
// "rotation" (Euler degrees), "scale", "components": [{"type", "id", "enabled", fields...}],
// "children": [objects]}. A prefab instance: {"prefab": "prefabs/Name", "id", object keys
// to override at its root, "overrides": [{"path": "Child/Grandchild", "component": "Type",
// "fields": {...}} or {"path": ..., object keys...}], "components": [added], "children": [added]}.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/load_context.hpp"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

class ContentLoader {
 public:
  explicit ContentLoader(Engine& engine) : engine_(engine) {}

  // Fills `scene` from a scene document {"objects": [...]}. On error nothing stays in the
  // scene and ContentError is thrown. Objects are made live (creation and enable hooks).
  void LoadScene(std::shared_ptr<const nlohmann::json> doc, const std::string& file, Scene& scene);

  // Builds one object tree from JSON under `parent`, live. Throws ContentError.
  GameObject* Instantiate(std::shared_ptr<const nlohmann::json> object, const std::string& file, Scene& scene,
                          Transform* parent);

 private:
  struct Built {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
  };
  // `node` shares ownership of its document, so objects keep their source without copies.
  GameObject* BuildObject(const std::shared_ptr<const nlohmann::json>& node, LoadContext& ctx, Built& built,
                          GameObject* parent);
  GameObject* BuildExpanded(const nlohmann::json& input, const std::shared_ptr<const nlohmann::json>& node,
                            const std::string& scope, LoadContext& ctx, Built& built, GameObject* parent);
  nlohmann::json ExpandPrefab(const nlohmann::json& instance, LoadContext& ctx);
  void ApplyObjectKeys(const nlohmann::json& j, GameObject& go, LoadContext& ctx);
  void BuildComponents(const nlohmann::json& list, GameObject& go, LoadContext& ctx);
  void Commit(Built& built, Scene& scene, Transform* parent);

  Engine& engine_;
  int autoScope_ = 0;
};

}  // namespace engine

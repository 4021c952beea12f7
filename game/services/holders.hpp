#pragma once
// Holders without behaviour of their own, placed from content so that level designers and
// later tools find the objects they name in one place.
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
}

namespace GameAssets::Scripts {

// Names the web build's canvas and its warning panel; nothing happens on creation or on
// any frame.
class BuildManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> WebGLCanvas;
  engine::Handle<engine::GameObject> WarningPanel;
};

// The first one created stays the instance while it lives; later ones leave it alone.
class VFXSpawner : public engine::Component {
 public:
  static VFXSpawner* Instance();
  void Awake() override;
};

// A list of shared assets kept together.
class Managers : public engine::Asset {
 public:
  const std::vector<engine::Asset*>& GetManagers() const { return managers; }

  std::vector<engine::Asset*> managers;
};

}  // namespace GameAssets::Scripts

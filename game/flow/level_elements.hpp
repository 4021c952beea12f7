#pragma once
// The loaded level scene and what the loader found in it.
#include <functional>

#include "engine/core/handle.hpp"
#include "engine/core/scene.hpp"
#include "game/flow/environment_root.hpp"

namespace NookFramework {

class LevelElements {
 public:
  LevelElements() = default;
  LevelElements(int index, engine::Scene* scene, EnvironmentRoot* environmentRoot)
      : index_(index), scene_(scene), environmentRoot_(environmentRoot) {}

  engine::Scene* Scene() const { return scene_; }
  EnvironmentRoot* GetEnvironmentRoot() const { return environmentRoot_.get(); }
  int LevelIndex() const { return index_; }

 private:
  int index_ = 0;
  engine::Scene* scene_ = nullptr;
  engine::Handle<EnvironmentRoot> environmentRoot_;
};

namespace LevelExtensions {
// The first root object of `scene`, in scene order, with an EnvironmentRoot on itself
// (children are not searched).
LevelElements GetNextLevelElements(engine::Scene* scene, int index);
// Starts the additive load of "Level{index}"; `onCompleted` gets the open scene of that
// name (null when the load failed).
void LoadLevelAsync(int index, std::function<void(engine::Scene*)> onCompleted);
}  // namespace LevelExtensions

}  // namespace NookFramework

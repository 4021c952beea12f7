#pragma once
// A fixture scene of set pieces loaded into a fresh engine, with lookups by object name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/test_engine.hpp"

namespace setpiece_test {

class SetpieceScene {
 public:
  explicit SetpieceScene(const std::string& scene, std::uint64_t seed = 1) : t(SNEAKLING_FIXTURES_DIR, seed) {
    t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/" + scene + ".json");
  }
  // By name, switched-off objects included.
  engine::GameObject* Find(const std::string& name) {
    engine::GameObject* found = nullptr;
    t->VisitObjects(true, [&](engine::GameObject& go) {
      if (go.name() == name) found = &go;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << "no object named " << name;
    return found;
  }
  template <class T>
  T* Get(const std::string& name) {
    engine::GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* Asset(const std::string& id) {
    return t->assets().Load<T>("assets/" + id);
  }
  double Now() { return t->time().time(); }
  // Runs frames until the physics has taken at least one more fixed step.
  void OneFixedStep() {
    const auto start = engine::PhysicsWorld::Get().stepCount();
    while (engine::PhysicsWorld::Get().stepCount() == start) t.Frames(1);
  }

  engine::TestEngine t;
};

}  // namespace setpiece_test

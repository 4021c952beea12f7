#pragma once
// A fixture room for the chasers: floor with a navigation surface, the baby with its real
// player components, and the chasers of one scene file, run headless through real frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_engine.hpp"

namespace chaser_test {

using Event = Relayworks::GameEventBase<>;

class ChaserRoom : public ::testing::Test {
 protected:
  void Load(const std::string& scene) {
    t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/" + scene + ".json");
    baby = t->FindGameObject("Baby");
    ASSERT_TRUE(baby) << scene << " has no Baby";
    player = baby->GetComponent<Player>();
    manager = Asset<NookGame::GameManager>("assets/chaser_GameManager");
  }
  template <class T>
  T* Asset(const std::string& id) {
    return dynamic_cast<T*>(t->assets().Load(id));
  }
  Event& Ev(const std::string& name) { return *Asset<Event>("assets/chaser_" + name); }
  engine::GameObject& Obj(const std::string& name) {
    engine::GameObject* go = t->FindGameObject(name);
    EXPECT_TRUE(go) << "no object " << name;
    return *go;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Obj(name).GetComponentInChildren<T>(true);
    EXPECT_TRUE(c) << name << " has no such component";
    return *c;
  }
  // Calls `fn` on each raise of the event (a stream subscription: listeners run first).
  void On(const std::string& name, std::function<void()> fn) {
    Ev(name).AsObservable().Subscribe([fn](const engine::rx::Unit&) { fn(); });
  }
  void MoveBaby(const engine::Vector3& p) { baby->transform().set_position(p); }
  // Where the baby stands inside a chaser's catch volume.
  engine::Vector3 CatchSpot(const std::string& chaser) {
    engine::Vector3 p = Obj(chaser).transform().Find("Catch")->position();
    p.y = 0;
    return p;
  }
  engine::Transform* CatchPointOf(const std::string& chaser) {
    return Obj(chaser).transform().Find("Catch/CatchPoint");
  }
  engine::NavAgent& Agent(const std::string& name) { return Get<engine::NavAgent>(name); }
  engine::Vector3 Pos(const std::string& name) { return Obj(name).transform().position(); }
  float Yaw(const std::string& name) { return Obj(name).transform().eulerAngles().y; }
  bool Bool(const std::string& name, const char* param) { return Get<engine::Animator>(name).GetBool(param); }
  std::string State(const std::string& name) { return Get<engine::Animator>(name).currentState(); }

  // Warnings and errors logged so far, one a line.
  std::string Problems() {
    std::string out;
    for (const auto& e : t.log().entries())
      if (e.level >= engine::LogLevel::Warning) out += e.message + " (" + e.context + ")\n";
    return out;
  }

  engine::TestEngine t;
  engine::GameObject* baby = nullptr;
  Player* player = nullptr;
  NookGame::GameManager* manager = nullptr;
};

}  // namespace chaser_test

/*
 * Shared ground for the tween tests: Frames drives the engine, and a test then reads the object's
 * x or yaw, or the number of live tweens.
 */
#pragma once
// One engine and one object to tween; frames of 0.25 s so times add up exactly.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/tweens.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;

  // Declared before go because members are initialised in order: the engine is up by the time
  // Create runs.
  TestEngine engine;
  GameObject* go = GameObject::Create("mover");

  Transform& tr() { return go->transform(); }
  float X() const { return go->transform().position().x; }
  void Frames(int n, float dt = kDt) { engine->Run(n, dt); }
  std::size_t ActiveTweens() { return engine->GetService<TweenSystem>().activeCount(); }
  float Yaw() const { return go->transform().eulerAngles().y; }
};

inline void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine

// Physical props through real frames: breakables, the explosion forcer, the pool, the band,
// posed figures, spinners and ragdoll figures.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/flow/game_configs.hpp"
#include "game/setpieces/explosion_forcer.hpp"
#include "game/setpieces/pool_color_changer.hpp"
#include "game/setpieces/poses.hpp"
#include "game/setpieces/rag_doll.hpp"
#include "game/setpieces/shattered_object.hpp"
#include "tests/game/setpieces/setpiece_scene.hpp"

namespace {

using engine::Animator;
using engine::Color;
using engine::Rigidbody;
using engine::Vector3;
using setpiece_test::SetpieceScene;

// Each test loads a small scene of its own, finds objects by name and moves time on in the unit
// that suits the prop. Pushes are followed by single fixed steps and read back as velocities;
// animations, tweens and turning are followed over whole frames. Where a prop has a limit, in
// time, distance or range of numbers, the test looks at both sides of it. The figures scene serves
// three tests, each of which loads it afresh.
TEST(ShatteredObject, BreaksOnlyOnTheGroundAndThrowsItsPiecesFromWhereItBroke) {
  SetpieceScene s("setpiece_vases");
  Vector3 lastModelAt{0.0f};
  engine::GameObject* model = s.Find("GroundVaseModel");
  for (int i = 0; i < 120 && model->activeSelf(); ++i) {
    // Noted before every frame, so when the loop ends this is where the model stood just before
    // the frame in which it broke. The loop's limit keeps a vase that never breaks from hanging
    // the test.
    lastModelAt = model->transform().position();
    s.t.Frames(1);
  }
  ASSERT_FALSE(model->activeSelf()) << "the vase that fell on the ground broke";
  engine::GameObject* pieces = s.Find("GroundVaseFragments");
  EXPECT_TRUE(pieces->activeSelf());
  EXPECT_EQ(pieces->transform().parent(), nullptr) << "the fragments become a root";
  EXPECT_NEAR(glm::length(pieces->transform().position() - Vector3(0, 1.2f, 0)), 0.0f, 1e-5f)
      << "and keep their world placement";
  s.OneFixedStep();
  // Each piece flies away from the model's last position lowered by the upward modifier.
  const Vector3 from = lastModelAt - Vector3(0, 1, 0);
  for (int i = 0; i < 3; ++i) {
    auto* piece = s.Get<Rigidbody>("GroundVasePiece" + std::to_string(i));
    const Vector3 v = piece->velocity();
    const Vector3 away = glm::normalize(piece->transform().position() - from);
    // A piece at rest has no direction: normalizing its zero velocity gives no valid number, and
    // the check below would fail as well.
    EXPECT_GT(glm::length(v), 0.1f) << "piece " << i;
    // A cosine above 0.99 allows about 8 degrees, which leaves room for the step the piece has
    // already travelled.
    EXPECT_GT(glm::dot(glm::normalize(v), away), 0.99f) << "piece " << i;
  }
  // The vase on the untagged shelf landed and stays whole.
  s.t.Frames(60);
  EXPECT_TRUE(s.Find("ShelfVaseModel")->activeSelf());
  EXPECT_FALSE(s.Find("ShelfVaseFragments")->activeSelf());
  EXPECT_NEAR(s.Find("ShelfVaseModel")->transform().position().y, 0.25f, 0.05f) << "it rests on the shelf";
}

// The search reaches a fixed 10 units; the push still fades out at ExplosionRadius.
TEST(ExplosionForcer, ReachesTenUnitsWhateverTheRadius) {
  struct Case {
    float radius;
    bool near, mid;
  };
  // A radius of 5 lies below the search reach, and Mid stays still because the push has faded out.
  // 50 and 1000 lie above it, and Far must stay still all the same, because the search does not
  // find it.
  for (const Case c : {Case{5, true, false}, Case{50, true, true}, Case{1000, true, true}}) {
    // Loaded again for each radius, so every body starts at rest.
    SetpieceScene s("setpiece_explosion");
    s.Asset<GameAssets::Scripts::GameConfigs>("setpiece_GameConfigs")->explosionRadius = c.radius;
    s.t.Frames(1);
    s.Get<ExplosionForcer>("Forcer")->Force();
    s.OneFixedStep();
    auto speed = [&](const char* name) { return glm::length(s.Get<Rigidbody>(name)->velocity()); };
    EXPECT_EQ(speed("Near") > 0.01f, c.near) << "radius " << c.radius;
    EXPECT_EQ(speed("Mid") > 0.01f, c.mid) << "radius " << c.radius;
    // Compared with exact zero rather than a threshold, so that even a faint push at this distance
    // counts as a failure.
    EXPECT_EQ(speed("Far"), 0.0f) << "wholly beyond 10 units, radius " << c.radius;
    EXPECT_EQ(speed("OtherLayer"), 0.0f) << "not a physical object";
    EXPECT_GT(s.Get<Rigidbody>("Near")->velocity().x, 0.0f) << "pushed away from the forcer";
  }
}

TEST(PoolColorChanger, TurnsGreenOnlyWhenTheStolenModelFallsIn) {
  SetpieceScene s("setpiece_pool");
  auto* water = s.Asset<engine::Material>("setpiece_Water");
  auto deep = [&] { return water->GetColor(PoolColorChanger::kColorProperty); };
  // The pool draws with this very asset and not a copy, so reading the asset's colour tells what
  // the water shows.
  EXPECT_EQ(s.Get<engine::MeshRenderer>("Pool")->material, water);
  EXPECT_EQ(deep(), Color(0, 0, 1, 1)) << "the default colour at the start";
  s.Find("Ball")->transform().set_position(Vector3(0.0f));
  // Longer than the one-second tween, so a change wrongly started by the ball would be complete by
  // now.
  s.t.Seconds(1.5);
  EXPECT_EQ(deep(), Color(0, 0, 1, 1)) << "other colliders are ignored";
  s.Find("Model")->transform().set_position(Vector3(0.5f, 0, 0));
  s.t.Seconds(0.5);
  const Color half = deep();
  // The bounds are wide on purpose: they prove that the colour is on its way without fixing the
  // tween's curve.
  EXPECT_GT(half.g, 0.1f);
  EXPECT_LT(half.g, 0.99f) << "a tween over one second, not a jump";
  // Brings the time since the model was moved in to 1.1 seconds, just past the tween's end.
  s.t.Seconds(0.6);
  EXPECT_EQ(deep(), Color(0, 1, 0, 1));
  auto* pool = s.Get<PoolColorChanger>("Pool");
  // No frame runs between the two calls and the model still lies in the pool, so the reset comes
  // from enabling alone.
  pool->set_enabled(false);
  pool->set_enabled(true);
  EXPECT_EQ(deep(), Color(0, 0, 1, 1)) << "enabling again resets the colour";
}

TEST(BandForce, PushesBodiesInsideTowardsMinusX) {
  SetpieceScene s("setpiece_band");
  auto* crate = s.Get<Rigidbody>("Crate");
  for (int i = 0; i < 10; ++i) s.OneFixedStep();
  // 15 along -X on a body of mass 2: 0.15 m/s per step it stays inside.
  const Vector3 v = crate->velocity();
  // Of ten steps up to two may pass before the entry takes effect, so the speed lies between 1.2
  // and 1.5. A single push on entry would reach only 0.15.
  EXPECT_LE(v.x, -0.15f * 8 + 1e-4f) << "pushed on every step after it entered";
  EXPECT_GE(v.x, -0.15f * 10 - 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-6f);
  EXPECT_NEAR(v.z, 0.0f, 1e-6f);
  EXPECT_EQ(glm::length(s.Get<Rigidbody>("Outside")->velocity()), 0.0f);
}

TEST(Poses, KeepsTwelveAndRedrawsOutOfRangeFromOneToEleven) {
  SetpieceScene s("setpiece_figures");
  s.t.Frames(1);
  struct Case {
    const char* figure;
    int kept;  // 0: drawn
  };
  // 12 lies outside the drawn range of 1 to 11 yet is a valid setting and is kept. 13, 0 and -2
  // are the values just past the ends or below zero, which are replaced.
  for (const Case c : {Case{"Figure12", 12}, Case{"Figure5", 5}, Case{"Figure13", 0}, Case{"Figure0", 0},
                       Case{"Figure-2", 0}}) {
    const int pose = s.Get<poses>(c.figure)->pose;
    // The animator must hold the same number as the component, also when that number was drawn.
    EXPECT_EQ(s.Get<Animator>(c.figure)->GetInteger("pose"), pose) << c.figure;
    if (c.kept) {
      EXPECT_EQ(pose, c.kept) << c.figure;
    } else {
      EXPECT_GE(pose, 1) << c.figure;
      EXPECT_LE(pose, 11) << c.figure;
    }
  }
  bool sawOne = false, sawEleven = false;
  // Forty figures make it likely that both ends turn up. A draw that left out its upper end would
  // never give 11.
  for (int i = 0; i < 40; ++i) {
    const int pose = s.Get<poses>("Drawn" + std::to_string(i))->pose;
    EXPECT_GE(pose, 1);
    EXPECT_LE(pose, 11) << "12 is never drawn";
    sawOne = sawOne || pose == 1;
    sawEleven = sawEleven || pose == 11;
  }
  EXPECT_TRUE(sawOne && sawEleven) << "both ends of the range are drawn";
}

TEST(Rotate, TurnsTwoDegreesAboutEachWorldAxisEveryFrame) {
  SetpieceScene s("setpiece_figures");
  engine::Transform& spinner = s.Find("Spinner")->transform();
  engine::Transform& turned = s.Find("TurnedSpinner")->transform();
  const engine::Quaternion start = turned.rotation();
  s.t.Frames(3);
  s.t->Run(2, 1.0f / 20);  // slower frames turn it just as far per frame
  const engine::Quaternion step = engine::math::Euler(2, 2, 2);
  engine::Quaternion expected(1, 0, 0, 0);
  // Three normal and two slow frames make five steps. Multiplying the step from the left turns
  // about the world's axes; from the right it would turn about the object's own.
  for (int i = 0; i < 5; ++i) expected = step * expected;
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(spinner.rotation(), expected)), 1 - 1e-5f);
  // About the world X axis, not the object's own turned one.
  const engine::Quaternion worldX = glm::angleAxis(glm::radians(25.0f), Vector3(1, 0, 0)) * start;
  // 25 degrees are five frames of 5 degrees each, applied on top of the rotation it started with.
  EXPECT_GT(std::abs(glm::dot(turned.rotation(), worldX)), 1 - 1e-5f);
}

TEST(RagDoll, SwitchesItsAnimationOffOnceMoreThanItsTimeHasPassed) {
  SetpieceScene s("setpiece_figures");
  s.t->Run(1, 0.25f);
  auto* doll = s.Get<RagDoll>("Doll");
  auto* animator = s.Get<Animator>("Doll");
  EXPECT_GE(doll->time, 1.0f);
  EXPECT_LE(doll->time, 4.0f);
  // Replaces the drawn time by a known one. 2.5 and the frame length of 0.25 are exact in binary,
  // so ten frames add up to precisely 2.5 and the limit itself can be tested.
  doll->time = 2.5f;
  doll->counter = 0;
  s.t->Run(10, 0.25f);  // exactly 2.5 s: not yet more
  EXPECT_TRUE(animator->enabled());
  s.t->Run(1, 0.25f);
  EXPECT_FALSE(animator->enabled());
  // The counter is already past the limit, so switching the animator on by hand shows that the
  // check is repeated and not done just once.
  animator->set_enabled(true);
  s.t->Run(1, 0.25f);
  EXPECT_FALSE(animator->enabled()) << "kept off on every later frame";
}

}  // namespace

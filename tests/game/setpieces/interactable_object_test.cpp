// The object to steal and the finish, through real frames: the steal puts the object in the
// hand, the throw pushes it by physics toward the throw point and wins a second later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "game/flow/level_system.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "tests/game/setpieces/setpiece_scene.hpp"

namespace {

using engine::Rigidbody;
using engine::Vector3;
using setpiece_test::SetpieceScene;

// Each test builds a room that loads the throw scene, looks up the object, its body and the hand,
// and records the game time of every win. The usual path is a steal, then a throw that runs one
// fixed step, after which the push is read from the body's velocity or the win is waited for. The
// finish test raises the events by itself and never moves the object. This constant must match the
// length of the scene's fixed step, because the push is worked out by dividing by it.
constexpr float kStep = 0.02f;

struct ThrowRoom : SetpieceScene {
  explicit ThrowRoom(std::uint64_t seed = 1) : SetpieceScene("setpiece_throw", seed) {
    object = Get<InteractableObject>("Object");
    body = Get<Rigidbody>("Object");
    hand = &Find("Hand")->transform();
    won = Asset<Relayworks::GameEvent>("setpiece_GameWon");
    // The handler keeps a pointer to this room, so a room must stay where it was built and not be
    // copied.
    sub = won->AsObservable().Subscribe([this](const engine::rx::Unit&) { wonAt.push_back(Now()); });
    t.Frames(1);
  }
  // Members are destroyed in reverse order, which means the list of wins goes before the
  // subscription. Disposing here first ensures that no late event can write into a dead list.
  ~ThrowRoom() { sub.Dispose(); }
  // Both halves of a steal: the event, which makes the finish show itself, and the direct call
  // that hands the object over. The frame afterwards lets the scene react before anything is
  // checked.
  void Steal() {
    Asset<Relayworks::GameEvent>("setpiece_Steal")->Raise();
    object->OnSteal(*hand);
    t.Frames(1);
  }
  // Throws and returns the velocity and spin after the one step that applies the push.
  void Throw() {
    object->OnThrow();
    // Taken before the step runs, so the wait for the win is measured from the release itself.
    thrownAt = Now();
    OneFixedStep();
  }

  InteractableObject* object;
  Rigidbody* body;
  engine::Transform* hand;
  Relayworks::GameEvent* won;
  engine::rx::Disposable sub;
  // One entry per win, so the size also shows a win that was raised twice.
  std::vector<double> wonAt;
  double thrownAt = 0;
};

TEST(InteractableObject, StealPutsTheObjectInTheHandAtTheLevelsPlacement) {
  ThrowRoom room;
  engine::Transform* arrowRoot = &room.Find("ArrowRoot")->transform();
  EXPECT_EQ(arrowRoot->parent(), nullptr) << "the pointer's holder is detached when the object is enabled";
  // Kept for comparison after the steal: a holder still parented to the object would travel to the
  // hand with it.
  const Vector3 pointerAt = arrowRoot->position();
  EXPECT_NEAR(glm::length(pointerAt - Vector3(5, 2, 5)), 0.0f, 1e-5f);

  room.Steal();
  engine::Transform& t = room.object->transform();
  EXPECT_EQ(t.parent(), room.hand);
  EXPECT_NEAR(glm::length(t.position() - room.hand->position()), 0.0f, 1e-5f);
  engine::Transform& model = room.object->ModelCollider()->transform();
  // The object's root sits exactly on the hand; the offset and the quarter turn belong to the
  // model below it, which is why local values are checked.
  EXPECT_NEAR(glm::length(model.localPosition() - Vector3(0, 0.25f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(model.localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(room.Find("Spark")->activeSelf());
  EXPECT_FALSE(room.Find("Arrow")->activeSelf());
  EXPECT_NEAR(glm::length(arrowRoot->position() - pointerAt), 0.0f, 1e-5f) << "the pointer stays behind";
  EXPECT_TRUE(room.body->isKinematic) << "carried, still out of the simulation";
  EXPECT_FALSE(room.object->ModelCollider()->enabled());
}

// v after one step is F dt / m: the push is read back from the body's velocity.
TEST(InteractableObject, ThrowPushGrowsWithTheDistanceAndKeepsTheLift) {
  struct Case {
    Vector3 offset;  // throw point relative to the hand
  };
  // The first two differ only in distance and are compared by index after the loop, so they must
  // stay in front. The third mixes two axes, and the last pulls down against the lift: -1 * 10 + 2
  // gives -8.
  const Case cases[] = {{{0, 0, 2}}, {{0, 0, 4}}, {{3, 0, -4}}, {{0, -1, 0}}};
  std::vector<Vector3> pushes;
  for (const Case& c : cases) {
    ThrowRoom room;
    room.Steal();
    room.Find("ThrowPoint")->transform().set_position(room.hand->position() + c.offset);
    room.Throw();
    EXPECT_FALSE(room.body->isKinematic);
    EXPECT_TRUE(room.object->ModelCollider()->enabled());
    EXPECT_EQ(room.object->transform().parent(), nullptr);
    // Solves v = F dt / m for F. For the first case the expected push is (0, 2, 20), which on a
    // body of mass 1 would show as a velocity of (0, 0.04, 0.4).
    const Vector3 push = room.body->velocity() * (room.body->mass / kStep);
    const Vector3 expected = c.offset * 10.0f + Vector3(0, 2, 0);
    EXPECT_NEAR(glm::length(push - expected), 0.0f, 1e-2f)
        << "offset " << c.offset.x << "," << c.offset.y << "," << c.offset.z << " push " << push.x << ","
        << push.y << "," << push.z;
    pushes.push_back(push);
  }
  EXPECT_NEAR(pushes[1].z, 2.0f * pushes[0].z, 1e-2f) << "twice the distance, twice the push";
  EXPECT_NEAR(pushes[1].y, pushes[0].y, 1e-3f) << "the upward part stays the jump power";
}

// The spin is one draw on all three axes; the body's response to a known torque turns the
// spin back into the drawn number.
TEST(InteractableObject, ThrowSpinIsOneNumberOnAllAxesWithinTheLimit) {
  float largest = 0;
  bool positive = false, negative = false;
  // One room gives one draw, so the sign and size checks after the loop need many seeds.
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    ThrowRoom room(seed);
    room.Steal();
    room.Throw();
    const Vector3 w = room.body->angularVelocity();
    // The body's answer to a unit torque on each axis (its inertia differs per axis).
    room.body->set_angularVelocity(Vector3(0.0f));
    // The spin was just set to zero, so what this step leaves is the answer to the unit torque
    // alone, without any remainder of the throw.
    room.body->AddRelativeTorque(Vector3(1.0f), engine::ForceMode::Force);
    room.OneFixedStep();
    const Vector3 perUnit = room.body->angularVelocity();
    ASSERT_GT(perUnit.x, 0.0f);
    // Divides axis by axis. If a unit torque gave 0.02 on x and 0.04 on y, a draw of 50 would show
    // as 1 and 2, and both quotients return 50.
    const Vector3 drawn = w / perUnit;
    const float r = drawn.x;
    // The tolerance is one percent of the draw but never below 0.01: a draw of 80 may differ by
    // 0.8, a draw of 0.2 by 0.01.
    EXPECT_NEAR(drawn.y, r, 1e-2f * std::max(1.0f, std::abs(r))) << "seed " << seed;
    EXPECT_NEAR(drawn.z, r, 1e-2f * std::max(1.0f, std::abs(r))) << "seed " << seed;
    EXPECT_LE(std::abs(r), InteractableObject::kSpinLimit + 1e-1f) << "seed " << seed;
    largest = std::max(largest, std::abs(r));
    positive = positive || r > 0;
    negative = negative || r < 0;
  }
  EXPECT_TRUE(positive && negative) << "the draw spans both signs";
  EXPECT_GT(largest, 60.0f) << "the draw reaches far beyond a small range";
}

TEST(InteractableObject, WinFollowsOneSecondAfterTheReleaseAndWaitsWhileTimeStands) {
  ThrowRoom room;
  room.Steal();
  room.Throw();
  room.t.Seconds(0.9);
  EXPECT_TRUE(room.wonAt.empty());
  // Frames go on while game time stands. A timer running on real time would fire early in the two
  // seconds that follow.
  room.t->time().SetTimeScale(0);
  room.t.Seconds(2.0);
  EXPECT_TRUE(room.wonAt.empty()) << "the win timer counts game time";
  room.t->time().SetTimeScale(1);
  // 0.9 and 0.2 seconds of running time together pass the one second, while the paused stretch
  // adds nothing.
  room.t.Seconds(0.2);
  ASSERT_EQ(room.wonAt.size(), 1u);
  // The win can only be noticed on a frame, so it may be off by one frame at 60 per second.
  EXPECT_NEAR(room.wonAt[0] - room.thrownAt, 1.0, 1.0 / 60 + 1e-6);
}

TEST(Finish, ShowsFromTheStealAndHidesWhenReached) {
  ThrowRoom room;
  engine::GameObject* root = room.Find("Root");
  auto* indicator = room.Get<engine::WaypointIndicator>("Indicator");
  EXPECT_EQ(room.Get<Finish>("Finish")->ThrowPoint(), &room.Find("ThrowPoint")->transform());
  EXPECT_FALSE(root->activeSelf());
  auto* steal = room.Asset<Relayworks::GameEvent>("setpiece_Steal");
  auto* reached = room.Asset<Relayworks::GameEvent>("setpiece_ReachedFinish");
  steal->Raise();
  // No frame runs between the event and this check, so the finish has to react within the raise
  // itself.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(indicator->enabled());
  reached->Raise();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(indicator->enabled()) << "the finish never switches its pointer off";
  steal->Raise();
  EXPECT_TRUE(root->activeSelf()) << "a second steal shows it again";
}

}  // namespace

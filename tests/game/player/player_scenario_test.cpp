// The baby in a small room, through real frames: steal and throw, chain reactions, hiding,
// the time freeze after a detection, crawling, catches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/touch.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_system.hpp"
#include "game/player/player.hpp"
#include "game/player/player_animation_handler.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/time_manager.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "tests/support/test_engine.hpp"

namespace {

using engine::GameObject;
using engine::HapticKind;
using engine::Vector3;

// The values are passed to SetLevel as level indices, so they must follow the order of the levels
// in the fixture's level system.
enum LevelKind { kNormal = 0, kChain = 1, kHide = 2 };

// Each test calls Load first, as the pointers below are null until then. Start is separate, so a
// test can look at the room before the game runs.
class PlayerRoom : public ::testing::Test {
 protected:
  void Load(LevelKind level) {
    auto& assets = t->assets();
    // The level is chosen before the scene loads and LevelLoaded is raised after it, so whatever
    // reads the level at either moment finds the one asked for.
    assets.Load<NookGame::GameLevelSystem>("assets/player_LevelSystem")->SetLevel(0, level);
    manager = assets.Load<NookGame::GameManager>("assets/player_GameManager");
    won = assets.Load<Relayworks::GameEvent>("assets/player_GameWon");
    // Stores the game time of each win, which lets a test check both how many there were and how
    // long after a contact they came.
    subs.push_back(won->AsObservable().Subscribe([this](const engine::rx::Unit&) { wonAt.push_back(Now()); }));
    subs.push_back(engine::Haptics::Get().requests().Subscribe(
        [this](const engine::HapticEvent& e) { haptics.push_back(e.kind); }));
    t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/player_room.json");
    baby = Find("Baby");
    player = baby->GetComponent<Player>();
    movement = baby->GetComponent<PlayerMovement>();
    hide = baby->GetComponent<PlayerHideHandler>();
    animator = baby->GetComponent<engine::Animator>();
    motor = baby->GetComponent<engine::CharacterMotor>();
    timeManager = Find("Time")->GetComponent<TimeManager>();
    cone = Find("Eye")->GetComponent<ConeOfVision>();
    assets.Load<Relayworks::GameEvent>("assets/player_LevelLoaded")->Raise();
    t.Frames(1);
  }
  ~PlayerRoom() override {
    // The callbacks write to wonAt and haptics, so they are cut off before those members are
    // destroyed.
    for (auto& s : subs) s.Dispose();
  }
  double Now() { return t->time().time(); }
  // By name, switched-off objects included.
  GameObject* Find(const std::string& name) {
    // The visit goes on only while nothing has matched, so the first object of that name is taken.
    // An unknown name records a failure and gives null.
    GameObject* found = nullptr;
    t->VisitObjects(true, [&](GameObject& go) {
      if (go.name() == name) found = &go;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << "no object named " << name;
    return found;
  }
  void Start() {
    manager->StartGame();
    t.Frames(1);
  }
  // Puts the baby on a spot and lets the physics step notice it.
  void Teleport(const Vector3& at) {
    baby->transform().set_position(at);
    // These frames take game time, so a Now() read after a Teleport may be slightly later than the
    // contact itself. Delays measured from it are therefore compared with a tolerance.
    t.Frames(3);
  }
  // The list is not cleared during a test, so a false answer means that the haptic has not played
  // at all since Load.
  bool Played(HapticKind k) const { return std::find(haptics.begin(), haptics.end(), k) != haptics.end(); }
  Relayworks::GameEvent* Event(const char* name) {
    return t->assets().Load<Relayworks::GameEvent>(std::string("assets/player_") + name);
  }

  // Declared first and so destroyed last: the subscriptions and pointers below never outlive the
  // engine they refer to.
  engine::TestEngine t;
  std::vector<engine::rx::Disposable> subs;
  std::vector<double> wonAt;
  std::vector<HapticKind> haptics;
  NookGame::GameManager* manager = nullptr;
  Relayworks::GameEvent* won = nullptr;
  GameObject* baby = nullptr;
  Player* player = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerHideHandler* hide = nullptr;
  engine::Animator* animator = nullptr;
  engine::CharacterMotor* motor = nullptr;
  TimeManager* timeManager = nullptr;
  ConeOfVision* cone = nullptr;
};

TEST_F(PlayerRoom, StealThenFinishWinsOneSecondAfterTheReleaseAndClapsAtThree) {
  Load(kNormal);
  Start();
  GameObject* object = Find("Object");
  Teleport({0, 0, 6});
  ASSERT_TRUE(player->IsStealed());
  EXPECT_TRUE(Played(HapticKind::HeavyImpact));
  EXPECT_EQ(object->transform().parent(), &Find("Hand")->transform()) << "the object sits in the hand";
  EXPECT_FALSE(Find("Spark")->activeSelf());
  EXPECT_TRUE(Find("Root")->activeSelf()) << "the finish shows at the steal";
  EXPECT_EQ(movement->Speed(), 5.0f) << "running from the steal on";

  // The finish's parent lies higher than the baby: the turn is about the vertical only.
  Find("Finish")->transform().set_position({0, 2, -6});
  // Placed separately at a height the baby can touch from the floor, while the finish stays two
  // units up.
  Find("Trigger")->transform().set_position({0, 0.5f, -6});
  Teleport({0, 0, -5.8f});
  const double contact = Now();
  ASSERT_FALSE(motor->enabled()) << "the motor stops at the finish";
  EXPECT_FALSE(animator->enabled()) << "the throw runs with the controller off";
  // Turning straight at a point two units higher would tilt the baby back. A pitch of zero shows
  // that the height difference was left out.
  EXPECT_NEAR(baby->transform().eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_FALSE(Find("Root")->activeSelf());
  // The checks fall at 0.9 s and 1.1 s after the contact, on either side of the release at 1 s.
  // The last wait reaches 3.1 s, just past the clap.
  t.Seconds(0.9);
  EXPECT_EQ(object->transform().parent(), &Find("Hand")->transform()) << "not released before the wind-up ends";
  t.Seconds(0.2);
  EXPECT_EQ(object->transform().parent(), nullptr) << "released when the wind-up completes";
  EXPECT_FALSE(object->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(wonAt.empty());
  t.Seconds(2.0);
  ASSERT_EQ(wonAt.size(), 1u);
  EXPECT_NEAR(wonAt[0] - contact, 2.0, 0.05) << "released at 1 s, won 1 s later";
  EXPECT_TRUE(animator->enabled()) << "the clap switched the controller back on";
  EXPECT_EQ(animator->currentState(), "Clap");
  // The baby stands at z -5.8 and the finish at -6, so facing it means looking along negative z, a
  // yaw of 180 degrees.
  EXPECT_NEAR(baby->transform().eulerAngles().y, 180.0f, 1e-2f);
}

TEST_F(PlayerRoom, FinishBeforeTheStealDoesNothingAndAWayLaterStillWorks) {
  Load(kNormal);
  Start();
  Teleport({0, 0, -6});
  EXPECT_TRUE(motor->enabled());
  // The trigger has to survive the refused visit, or the baby could not finish after stealing
  // later.
  EXPECT_TRUE(Find("Trigger")->activeSelf());
  // Leaves the trigger first, so that the next visit is a new contact and not the same one
  // continuing.
  Teleport({0, 0, 0});
  Teleport({0, 0, 6});
  Teleport({0, 0, -6});
  EXPECT_FALSE(motor->enabled());
  EXPECT_FALSE(Find("Trigger")->activeSelf());
}

TEST_F(PlayerRoom, StealRefusedWhileHiddenThenTakenOnceShown) {
  Load(kHide);
  Start();
  hide->Hide();
  Teleport({0, 0, 6});
  EXPECT_FALSE(player->IsStealed());
  EXPECT_TRUE(Find("Object")->activeSelf());
  // The baby moves off the object before it shows itself, so the steal that follows comes from a
  // fresh contact.
  Teleport({0, 0, 0});
  hide->ShowUp();
  Teleport({0, 0, 6});
  EXPECT_TRUE(player->IsStealed());
}

TEST_F(PlayerRoom, ChainStartThenEndWinsTwoSecondsAfterTheEnd) {
  Load(kChain);
  EXPECT_TRUE(Find("Duck")->activeSelf()) << "the object the level names is switched on";
  EXPECT_FALSE(Find("Goose")->activeSelf());
  Start();
  // The same spot gives a steal in the normal level, so the refusal here comes from the kind of
  // level.
  Teleport({0, 0, 6});
  EXPECT_FALSE(player->IsStealed()) << "no stealing in a chain-reaction level";
  Teleport({-6, 0, 0});
  EXPECT_TRUE(motor->enabled()) << "chain end before chain start is ignored";
  Teleport({6, 0, 0});
  // Starting the chain sets the same flag as a steal and brings the same running speed, and it is
  // what makes the chain end count on the next visit.
  EXPECT_TRUE(player->IsStealed());
  EXPECT_TRUE(Find("Water")->activeSelf());
  EXPECT_EQ(movement->Speed(), 5.0f);
  Teleport({-6, 0, 0});
  const double contact = Now();
  EXPECT_FALSE(motor->enabled());
  EXPECT_TRUE(Played(HapticKind::Success)) << "success plays at the contact";
  EXPECT_TRUE(Find("ChainEnd")->activeSelf());
  t.Seconds(1.9);
  EXPECT_TRUE(wonAt.empty());
  t.Seconds(0.2);
  ASSERT_EQ(wonAt.size(), 1u);
  EXPECT_NEAR(wonAt[0] - contact, 2.0, 0.05);
  EXPECT_EQ(animator->currentState(), "Clap") << "idle at the end, clap 2 s later";
}

TEST_F(PlayerRoom, DetectionRunsAndFreezesTimeAfterPointThreeSecondsUntilAFingerIsLifted) {
  Load(kNormal);
  Start();
  EXPECT_EQ(movement->Speed(), 3.5f);
  int detections = 0;
  subs.push_back(Event("Detected")->AsObservable().Subscribe([&](const engine::rx::Unit&) { ++detections; }));
  // Into the cone's view.
  baby->transform().set_position({0, 0, 9});
  double seenAt = -1;
  for (int i = 0; i < 60 && seenAt < 0; ++i) {
    t.Frames(1);
    if (player->IsDetected()) seenAt = Now();
  }
  ASSERT_GE(seenAt, 0) << "the cone should see the baby";
  // One more frame lets the movement respond to the flag with its event and the higher speed.
  t.Frames(1);
  EXPECT_EQ(detections, 1);
  EXPECT_EQ(movement->Speed(), 5.0f);
  // Together with the frame above this stays short of 0.3 s after the sighting. The next 0.1 s
  // goes past it, so the two checks enclose the moment of the freeze.
  t.Seconds(0.25);
  EXPECT_EQ(t->time().timeScale(), 1.0f);
  t.Seconds(0.1);
  ASSERT_EQ(t->time().timeScale(), 0.0f);
  EXPECT_TRUE(timeManager->IsTimeStopped());
  t.Seconds(2);
  EXPECT_EQ(t->time().timeScale(), 0.0f) << "only a lifted finger ends the freeze";
  auto& touch = engine::Touch::Get();
  // The press alone must leave time frozen. Press and lift go into separate frames so that each
  // can be checked by itself.
  touch.InjectDown(1, {100, 100});
  t.Frames(1);
  EXPECT_EQ(t->time().timeScale(), 0.0f);
  touch.InjectUp(1, {100, 100});
  t.Frames(1);
  EXPECT_EQ(t->time().timeScale(), 1.0f);
  EXPECT_FALSE(timeManager->IsTimeStopped());

  // Out of view before the steal: back to walking.
  baby->transform().set_position({0, 0, 0});
  t.Seconds(0.5);
  EXPECT_FALSE(player->IsDetected());
  EXPECT_EQ(movement->Speed(), 3.5f);
}

TEST_F(PlayerRoom, HidingShrinksChangesLayerAndTagAndAQuickTouchCancelsTheHaptic) {
  Load(kHide);
  Start();
  auto& touch = engine::Touch::Get();
  GameObject* model = Find("Model");
  touch.InjectDown(1, {100, 100});
  t.Frames(1);
  touch.InjectUp(1, {100, 100});
  t.Frames(1);
  EXPECT_TRUE(hide->IsHided());
  EXPECT_EQ(baby->layer(), 7);
  EXPECT_EQ(baby->tag(), "Untagged");
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(baby->GetComponent<engine::NavObstacle>()->enabled());
  EXPECT_NEAR(Find("Disguise")->transform().localPosition().y, 0.36f, 1e-6f);
  // Samples the shrink while it is under way: the scale must lie strictly between full size and
  // nothing, which rules out an instant change.
  t.Seconds(0.1);
  const float midway = model->transform().localScale().x;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  // Touching again in the middle of the shrink brings the baby back, and its layer and tag must
  // return in that same frame, before the model has grown to full size.
  touch.InjectDown(1, {100, 100});
  t.Frames(1);
  EXPECT_FALSE(hide->IsHided());
  EXPECT_EQ(baby->layer(), 6);
  EXPECT_EQ(baby->tag(), "Player");
  // Longer than the 0.4 s within which an undisturbed shrink completes below, so one still running
  // would have played its haptic by now.
  t.Seconds(0.5);
  EXPECT_FALSE(Played(HapticKind::MediumImpact)) << "the killed shrink never completes";
  EXPECT_NEAR(model->transform().localScale().x, 1.0f, 1e-5f);

  // Left alone, the shrink completes with the medium haptic.
  touch.InjectUp(1, {100, 100});
  t.Seconds(0.4);
  EXPECT_TRUE(Played(HapticKind::MediumImpact));
  EXPECT_NEAR(model->transform().localScale().x, 0.0f, 1e-5f);
}

TEST_F(PlayerRoom, NoHidingInALevelWithoutIt) {
  Load(kNormal);
  EXPECT_FALSE(Find("Disguise")->activeSelf());
  auto& touch = engine::Touch::Get();
  touch.InjectDown(1, {100, 100});
  touch.InjectUp(1, {100, 100});
  t.Frames(1);
  EXPECT_FALSE(hide->IsHided());
  EXPECT_EQ(baby->layer(), 6);
}

TEST_F(PlayerRoom, CrawlingUnderATableLowersTheCapsuleInTheSameStep) {
  Load(kNormal);
  // The baby is already under the table while the game has not started, so the first frame after
  // StartGame is the first that may switch it to crawling.
  baby->transform().set_position({6, 0, 6});
  t.Frames(2);
  EXPECT_FALSE(movement->IsCrawling()) << "no step before the game starts";
  manager->StartGame();
  t.Frames(1);
  EXPECT_TRUE(movement->IsCrawling());
  // Flag, capsule and animator are all checked after a single frame, so a capsule that followed
  // one step behind the flag would fail here.
  EXPECT_EQ(motor->height, 0.5f);
  EXPECT_EQ(motor->yOffset, 0.0f);
  EXPECT_TRUE(animator->GetBool("isCrawling"));
  baby->transform().set_position({0, 0, 0});
  t.Frames(1);
  EXPECT_FALSE(movement->IsCrawling());
  EXPECT_EQ(motor->radius, 0.5f);
  EXPECT_EQ(motor->height, 2.0f);
  // The standing offset is half the height, which puts the capsule's lower end on the floor: 1.0 -
  // 2.0 / 2 = 0.
  EXPECT_EQ(motor->yOffset, 1.0f);
}

TEST_F(PlayerRoom, JoystickMovesTheBabyAlongWorldAxesAndStopsAfterACatch) {
  Load(kNormal);
  Start();
  auto& touch = engine::Touch::Get();
  touch.InjectDown(1, {300, 600});
  // Only y changes, by 200, so any sideways drift of the baby would point to a mix-up of the axes.
  touch.InjectMove(1, {300, 800});  // screen-up (y grows upwards): world forward
  t.Seconds(0.5);
  EXPECT_TRUE(movement->IsMoving());
  EXPECT_TRUE(animator->GetBool("isWalking"));
  EXPECT_GT(baby->transform().position().z, 0.5f);
  EXPECT_NEAR(baby->transform().position().x, 0.0f, 0.05f);

  GameObject* chaser = GameObject::Create("CatchPoint");
  chaser->transform().set_position({2, 1, 2});
  chaser->transform().set_eulerAngles({0, 90, 0});
  // No chaser makes this catch, so the test does both halves itself: it hands over the transform
  // that will carry the baby, then raises the event. The finger is still down and pushed forward,
  // so the joystick would move the baby away if it still had control.
  player->OnCaught(chaser->transform());
  Event("Caught")->Raise();
  EXPECT_FALSE(motor->enabled());
  EXPECT_EQ(baby->transform().position(), chaser->transform().position());
  // Moving the catch point afterwards shows that the baby follows it from frame to frame and was
  // not just placed there once.
  chaser->transform().set_position({4, 1, 2});
  t.Frames(2);
  EXPECT_EQ(baby->transform().position(), chaser->transform().position()) << "carried along";
}

}  // namespace

#include "game/chasers/chaser.hpp"
#include "game/chasers/chaser_animation_handler.hpp"
#include "game/chasers/chaser_movement_handler.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/chasers/patrol_handler.hpp"
#include "tests/game/chasers/chaser_room.hpp"

namespace chaser_test {

// ChaserRoom is already a Test, so only the parameter interface is added.
class ChaserScenes : public ChaserRoom, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChaserScenes, LoadAndRunWithoutComplaint) {
  Load(GetParam());
  t.Frames(30);
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Chasers, ChaserScenes, ::testing::Values("chaser_basic", "chaser_patrol", "chaser_static"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The chasers' parts destroyed on their own, their objects left standing: the level's
// events and frames that follow must not reach them (under the sanitizers a callback on a
// freed component is a use-after-free).
TEST_P(ChaserScenes, PartsDestroyedAloneHearNothingMore) {
  Load(GetParam());
  t.Frames(2);
  int destroyed = 0;
  for (engine::Component* c : t->FindObjectsOfType<engine::Component>(true))
    if (dynamic_cast<Chaser*>(c) || dynamic_cast<ChaserMovementHandler*>(c) || dynamic_cast<ChaserAnimationHandler*>(c) ||
        dynamic_cast<ConeOfVision*>(c) || dynamic_cast<PatrolHandler*>(c)) {
      engine::Destroy(c);
      ++destroyed;
    }
  ASSERT_GT(destroyed, 0);
  t.Frames(1);
  for (const char* e : {"LevelLoaded", "GameStarted", "Steal", "Detected"}) {
    Ev(e).Raise();
    t.Frames(20);
  }
  Ev("ReachedFinish").Raise();
  t.Frames(200);  // past the chasers' timers (a fall, the first-second look)
  EXPECT_EQ(Problems(), "");
}

}  // namespace chaser_test

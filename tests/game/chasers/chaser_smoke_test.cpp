/*
 * Runs each chaser fixture scene for 30 frames and fails on any logged warning or error, printing
 * the messages.
 */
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

}  // namespace chaser_test

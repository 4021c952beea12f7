// The pose sheet's captions: one under each run of a state, the character's name leading
// each row.
#include "app/pose_sheet_labels.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

engine::PoseSheetCell Cell(const char* character, const char* state, float x, float y) {
  return {character, state, engine::Bounds{{x - 0.5f, y, -0.5f}, {x + 0.5f, y + 2, 0.5f}}, {}};
}

TEST(PoseSheetLabels, OneCaptionPerStateTheCharacterLeadingEachRow) {
  engine::PoseSheet sheet;
  sheet.cells = {
      Cell("prefabs/Mother", "Walk", 0, 0), Cell("prefabs/Mother", "Walk", 1, 0), Cell("prefabs/Mother", "Walk", 2, 0),
      Cell("prefabs/Mother", "Walk", 0, -3),  // the same state on another row: a caption of its own
      Cell("Figure", "Pose1", 5, 0), Cell("Figure", "Pose2", 6, 0),
  };
  const std::vector<engine::WorldLabel> labels = PoseSheetLabels(sheet);
  const struct {
    std::string text;
    float x, y;
  } expected[] = {{"Mother Walk", 1, 0.2f}, {"Mother Walk", 0, -2.8f}, {"Figure Pose1", 5, 0.2f}, {"Pose2", 6, 0.2f}};
  ASSERT_EQ(labels.size(), std::size(expected));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].text, expected[i].text) << i;
    EXPECT_FLOAT_EQ(labels[i].at.x, expected[i].x) << labels[i].text;
    EXPECT_FLOAT_EQ(labels[i].at.y, expected[i].y) << labels[i].text;
    EXPECT_FLOAT_EQ(labels[i].at.z, -0.5f) << "at the front of the cell";
  }
}

}  // namespace
}  // namespace app

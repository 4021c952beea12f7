#pragma once
// The pose sheet: every character in every state at a few moments of each clip, laid out
// on one stage for a single picture, for whoever designs or checks the rigs.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/bounds.hpp"

namespace engine {

class Engine;

// One row of the sheet: up to four cells, each a state at a normalized time.
struct PoseSheetRow {
  std::string character;  // prefab id
  int block = 0;          // column of blocks, left to right
  std::vector<std::pair<std::string, float>> cells;
};

// What the sheet shows: moving states at four moments each; still poses four to a row.
// `only` keeps the rows whose "prefab id/state" contains it ("Dog", "Mother/Walk").
std::vector<PoseSheetRow> PoseSheetLayout(Engine& engine, const std::string& only = "");

// One figure on the stage: the box its cell leaves it, and the box its model fills.
struct PoseSheetCell {
  std::string character, state;
  Bounds cell, figure;
  bool Fits() const;
};

struct PoseSheet {
  float aspect = 1;  // the stage's own width / height
  std::vector<PoseSheetCell> cells;
};

// Builds the stage (characters frozen in their poses, floors, camera and light) in the
// active scene, framed for a screen of `screenAspect` (width / height). Each character is
// scaled from its own model's size, so a prefab's model scale never breaks the layout.
// Throws ContentError for bad content.
PoseSheet BuildPoseSheet(Engine& engine, const std::string& only = "", float screenAspect = 1.6f);

}  // namespace engine

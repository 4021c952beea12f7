#pragma once
// The pose sheet's captions: under each run of figures in one state, the state, led on each
// row by the character's name (its prefab's name).
#include <string>
#include <vector>

#include "engine/anim/pose_sheet.hpp"
#include "engine/ui/world_labels.hpp"

namespace app {

inline std::vector<engine::WorldLabel> PoseSheetLabels(const engine::PoseSheet& sheet) {
  std::vector<engine::WorldLabel> labels;
  const auto& cells = sheet.cells;
  for (std::size_t i = 0; i < cells.size();) {
    std::size_t end = i + 1;
    while (end < cells.size() && cells[end].character == cells[i].character && cells[end].state == cells[i].state &&
           cells[end].cell.min.y == cells[i].cell.min.y)
      ++end;
    const bool rowStart = i == 0 || cells[i - 1].character != cells[i].character ||
                          cells[i - 1].cell.min.y != cells[i].cell.min.y;
    const std::string& id = cells[i].character;
    const std::string name = rowStart ? id.substr(id.find_last_of('/') + 1) + " " : "";
    const float x = (cells[i].cell.min.x + cells[end - 1].cell.max.x) * 0.5f;
    labels.push_back({{x, cells[i].cell.min.y + 0.2f, cells[i].cell.min.z}, name + cells[i].state});
    i = end;
  }
  return labels;
}

}  // namespace app

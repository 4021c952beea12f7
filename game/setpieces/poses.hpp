#pragma once
// Picks the pose of a posed figure through the animation controller's "pose" parameter.
#include "engine/core/component.hpp"

class poses : public engine::Component {
 public:
  static constexpr int kPoseCount = 12;
  // Random draws never give the last pose: it is only ever chosen on purpose.
  static constexpr int kDrawnPoses = 11;

  int pose = 0;

  void Start() override;
};

#pragma once
// A second baby whose "Second" state is played when an editor-wired callback asks for it.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animator;
}

class OtherBaby : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;

  void OnEnable() override;
  void PlaySecondAnimation();
};

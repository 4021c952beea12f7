#pragma once
#include "engine/core/component.hpp"
#include "engine/core/hook.hpp"

namespace engine {

// A clickable rectangle: a finger pressed and released over it invokes onClick.
class Button : public Component {
 public:
  Hook onClick;
  bool interactable = true;
  int clicks() const { return clicks_; }
  void Click();

 private:
  int clicks_ = 0;
};

}  // namespace engine

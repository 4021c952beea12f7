#pragma once
// Turns a finger touching the start screen into the start of the level attempt.
#include "engine/core/component.hpp"
#include "engine/rx/disposable.hpp"

namespace NookGame {

class GameManager;

class MainMenuInput : public engine::Component {
 public:
  GameManager* gameManager = nullptr;

  // Subscribes once, at creation; the first finger starts the game and ends it, as does
  // a disable: a fresh component listens again.
  void Awake() override;
  void OnDisable() override;

 private:
  engine::rx::Disposable fingerDown_;
};

}  // namespace NookGame

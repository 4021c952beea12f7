#pragma once
// Raisers that answer a game event with a random choice: one of the hook's wired calls,
// or one of a list of texts.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/events/game_event.hpp"
#include "game/events/hooks.hpp"

namespace NookFramework {

// Writes a text into a UI text component through its hook-callable "set_text" method, so
// any text component that reflects one can be the target.
void WriteText(engine::Component* target, const std::string& text);

class RandomGameEventProxy : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Runs exactly one wired call, drawn at random, plus the run-time callbacks.
  void RaiseHookEvent();

  float delay = 0;
  bool raiseOnce = false;
  int eventCountToTrigger = 1;
  Relayworks::GameEvent* gameEvent = nullptr;
  Relayworks::HookEvent onGameEventTriggered;

 private:
  void OnRaised();
  int eventRepeatCount = 0;
  bool leaving_ = false;  // raise-once: answered the raise, goes after its delayed call
};

class RandomTextEventRaiser : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  std::vector<std::string> randomTexts;
  engine::Handle<engine::Component> textMeshField;
  engine::Handle<engine::Component> hookUiTextField;
  bool raiseOnce = false;
  Relayworks::GameEvent* gameEvent = nullptr;

 private:
  void OnRaised();
  int eventRepeatCount = 0;
};

// The three utilities that hooks call.
class DestroyComponent : public engine::Component {
 public:
  void Destroy();
  engine::Handle<engine::Component> componentToDestroy;
};

class DestroySceneObject : public engine::Component {
 public:
  void Destroy();
};

class Text : public engine::Component {
 public:
  void SetText(int number);
  void SetText(const std::string& text);
  engine::Handle<engine::Component> text;
};

}  // namespace NookFramework

#pragma once
// The touch facility: finger down, move and up anywhere on the screen, for any number of
// fingers. Raw events come at any time (pump, browser, replay, test) and wait in this one queue
// until the frame's input phase delivers them in arrival order, inside the frame loop.
// A finger that lands where the claim says (a UI button) belongs to the UI: its down and
// up go to the claimed notifications only, so tapping a button never also steers or
// starts the game.
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_events.hpp"
#include "engine/input/keyboard_finger.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

class Joystick;

class Touch : public Service {
 public:
  // The finger that the movement keys stand for; platform finger ids stay below it.
  static constexpr int kKeyboardFinger = 1000;
  static constexpr int kInputOrder = 100;  // after the run loop's platform pump (order -1000)

  struct Finger {
    int id;
    Vector2 position;
  };

  explicit Touch(Engine& engine);
  ~Touch() override;
  static Touch& Get();

  // Platform side.
  void Push(const FingerEvent& event);
  void Push(const KeyEvent& event);
  // Lifts every finger and forgets held keys at the next delivery (focus lost).
  void ReleaseAll();
  void SetScreenSize(Vector2 pixels);
  Vector2 screenSize() const { return screen_; }

  // Notifications; subscribe when enabled, dispose when disabled.
  const rx::Subject<FingerEvent>& fingerDown() const { return down_; }
  const rx::Subject<FingerEvent>& fingerMove() const { return move_; }
  const rx::Subject<FingerEvent>& fingerUp() const { return up_; }
  const rx::Subject<FingerEvent>& claimedDown() const { return claimedDown_; }
  const rx::Subject<FingerEvent>& claimedUp() const { return claimedUp_; }
  // Asked at each finger down (not the keyboard's); one claim at a time, empty for none.
  void SetClaim(std::function<bool(Vector2 position)> claim) { claim_ = std::move(claim); }

  int fingerCount() const { return static_cast<int>(fingers_.size()); }
  const std::vector<Finger>& fingers() const { return fingers_; }
  const Finger* Find(int id) const;
  // Direction of the held movement keys (right and up positive), unit or zero.
  Vector2 keyboardDirection() const { return keyboard_.direction(); }
  // Where the keyboard finger lands, and how far its reported position moves per key.
  Vector2 keyboardAnchor() const { return {screen_.x * 0.5f, screen_.y * 0.25f}; }
  float keyboardReach() const { return screen_.y * 0.1f; }

  // The enabled joysticks, first enabled first: whoever needs the joystick in play (the
  // autopilot, every frame) asks here instead of searching the scenes.
  void Enlist(Joystick* stick) { joysticks_.push_back(stick); }
  void Delist(Joystick* stick) { std::erase(joysticks_, stick); }
  Joystick* joystick() const { return joysticks_.empty() ? nullptr : joysticks_.front(); }

  // Test helpers: queue events exactly as the platform would.
  void InjectDown(int id, Vector2 position) { Push(FingerEvent{id, position, FingerEvent::Phase::Down}); }
  void InjectMove(int id, Vector2 position) { Push(FingerEvent{id, position, FingerEvent::Phase::Move}); }
  void InjectUp(int id, Vector2 position) { Push(FingerEvent{id, position, FingerEvent::Phase::Up}); }
  void InjectKey(int key, bool down) { Push(KeyEvent{key, down}); }

  // Delivers everything queued so far; the input phase calls it.
  void Dispatch();

 private:
  struct Release {};
  using Event = std::variant<FingerEvent, KeyEvent, Release>;
  void Deliver(const FingerEvent& event);
  void Deliver(const KeyEvent& event);
  void Deliver(Release);
  Vector2 KeyboardPosition() const { return keyboardAnchor() + keyboard_.direction() * keyboardReach(); }

  Engine& engine_;
  int system_ = 0;
  Vector2 screen_{540, 960};
  std::vector<Event> queue_;
  std::vector<Event> delivering_;
  std::vector<Finger> fingers_;
  std::vector<int> claimed_;
  std::vector<Joystick*> joysticks_;
  std::function<bool(Vector2)> claim_;
  KeyboardFinger keyboard_;
  rx::Subject<FingerEvent> down_, move_, up_, claimedDown_, claimedUp_;
  rx::Disposable platformFingers_, platformKeys_;
};

}  // namespace engine

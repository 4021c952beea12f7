#include "engine/input/touch.hpp"

#include <algorithm>

namespace engine {

Touch::Touch(Engine& engine) : engine_(engine) {
  // A frame's fingers and keys go into lists that keep their room.
  queue_.reserve(64);
  delivering_.reserve(64);
  system_ = engine_.AddSystem(Phase::Input, kInputOrder, [this] { Dispatch(); });
  // The platform's pump runs earlier in the same phase, so its events arrive this frame.
  const auto& platform = engine_.GetService<PlatformEvents>();
  platformFingers_ = platform.fingers().Subscribe([this](const FingerEvent& e) { Push(e); });
  platformKeys_ = platform.keys().Subscribe([this](const KeyEvent& e) { Push(e); });
}

Touch::~Touch() {
  engine_.RemoveSystem(system_);
  platformFingers_.Dispose();
  platformKeys_.Dispose();
}

Touch& Touch::Get() { return Engine::Get().GetService<Touch>(); }

void Touch::Push(const FingerEvent& event) { queue_.emplace_back(event); }
void Touch::Push(const KeyEvent& event) { queue_.emplace_back(event); }
void Touch::ReleaseAll() { queue_.emplace_back(Release{}); }

void Touch::SetScreenSize(Vector2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) screen_ = pixels;
}

const Touch::Finger* Touch::Find(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Touch::Dispatch() {
  // Handlers may queue more (a test, a replay); those wait for the next frame.
  delivering_.swap(queue_);
  for (const Event& e : delivering_) std::visit([this](const auto& ev) { Deliver(ev); }, e);
  delivering_.clear();
}

void Touch::Deliver(const FingerEvent& event) {
  const auto claimed = std::find(claimed_.begin(), claimed_.end(), event.id);
  if (claimed != claimed_.end()) {
    // A claimed finger's moves stay with the UI, which only needs where it is lifted.
    if (event.phase == FingerEvent::Phase::Up) {
      claimed_.erase(claimed);
      claimedUp_.OnNext(event);
    }
    return;
  }
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == event.id; });
  switch (event.phase) {
    case FingerEvent::Phase::Down:
      // A second down for a finger already down (a lost up) reads as a move.
      if (it != fingers_.end()) {
        it->position = event.position;
        move_.OnNext(FingerEvent{event.id, event.position, FingerEvent::Phase::Move});
        return;
      }
      if (claim_ && event.id != kKeyboardFinger && claim_(event.position)) {
        claimed_.push_back(event.id);
        claimedDown_.OnNext(event);
        return;
      }
      fingers_.push_back(Finger{event.id, event.position});
      down_.OnNext(event);
      return;
    case FingerEvent::Phase::Move:
      if (it == fingers_.end() || it->position == event.position) return;
      it->position = event.position;
      move_.OnNext(event);
      return;
    case FingerEvent::Phase::Up:
      if (it == fingers_.end()) return;
      fingers_.erase(it);
      up_.OnNext(event);
      return;
  }
}

void Touch::Deliver(const KeyEvent& event) {
  switch (keyboard_.OnKey(event)) {
    case KeyboardFinger::Change::None:
      return;
    case KeyboardFinger::Change::Down:
      Deliver(FingerEvent{kKeyboardFinger, KeyboardPosition(), FingerEvent::Phase::Down});
      return;
    case KeyboardFinger::Change::Move:
      Deliver(FingerEvent{kKeyboardFinger, KeyboardPosition(), FingerEvent::Phase::Move});
      return;
    case KeyboardFinger::Change::Up:
      Deliver(FingerEvent{kKeyboardFinger, keyboardAnchor(), FingerEvent::Phase::Up});
      return;
  }
}

void Touch::Deliver(Release) {
  keyboard_.Reset();
  // A claimed finger lifted by a lost focus presses nothing: the UI hears it off its button.
  for (int id : claimed_) claimedUp_.OnNext(FingerEvent{id, Vector2(-1.0f), FingerEvent::Phase::Up});
  claimed_.clear();
  while (!fingers_.empty()) {
    const Finger f = fingers_.back();
    fingers_.pop_back();
    up_.OnNext(FingerEvent{f.id, f.position, FingerEvent::Phase::Up});
  }
}

}  // namespace engine

#include "engine/input/touch.hpp"

#include <algorithm>

#include "engine/platform/events.hpp"

namespace engine {

Touch::Touch(Engine& engine) : engine_(engine) {
  system_ = engine_.AddSystem(Phase::Input, kInputOrder, [this] { Dispatch(); });
  // What the platform backend pumps (order 0) reaches the queue and goes out the same frame.
  const PlatformEvents& platform = engine_.GetService<PlatformEvents>();
  platformFingers_ = platform.fingers().Subscribe([this](const FingerEvent& e) { Push(e); });
  platformKeys_ = platform.keys().Subscribe([this](const KeyEvent& e) { Push(e); });
}

Touch::~Touch() {
  platformFingers_.Dispose();
  platformKeys_.Dispose();
  engine_.RemoveSystem(system_);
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
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == event.id; });
  switch (event.phase) {
    case FingerEvent::Phase::Down:
      // A second down for a finger already down (a lost up) reads as a move.
      if (it != fingers_.end()) {
        it->position = event.position;
        move_.OnNext(FingerEvent{event.id, event.position, FingerEvent::Phase::Move});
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
  while (!fingers_.empty()) {
    const Finger f = fingers_.back();
    fingers_.pop_back();
    up_.OnNext(FingerEvent{f.id, f.position, FingerEvent::Phase::Up});
  }
}

}  // namespace engine

#include "engine/input/recorder_replay.hpp"

#include "engine/platform/events.hpp"

namespace engine {

InputReplay::InputReplay(Engine& engine, InputRecording recording) : engine_(engine), recording_(std::move(recording)) {
  system_ = engine_.AddSystem(Phase::Input, kInputOrder, [this] { PushDue(); });
}

InputReplay::~InputReplay() { engine_.RemoveSystem(system_); }

void InputReplay::PushDue() {
  const std::int64_t frame = engine_.time().frameCount();
  const PlatformEvents& events = engine_.GetService<PlatformEvents>();
  // Events of frames already gone (a recording made from a later start) go out now, in order.
  while (next_ < recording_.inputs.size() && recording_.inputs[next_].frame <= frame) {
    std::visit([&](const auto& e) { events.Push(e); }, recording_.inputs[next_].event);
    ++next_;
  }
}

}  // namespace engine

/*
 * Gathers a recording in memory as one JSON object per line and writes the whole text at each
 * save. Event subscriptions and an end-of-frame system add lines until End or WriteUnfinished
 * closes it; ended_ lets only the first of them save.
 */
#include "engine/input/recorder.hpp"

#include <fmt/format.h>

#include "engine/core/file_write.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/events.hpp"

namespace engine {

InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& file, std::optional<float> frameTime,
                             const nlohmann::json& meta)
    : engine_(engine), file_(file), frameTime_(frameTime) {
  Write(recording::Header(frameTime, meta));
  Save();
  const PlatformEvents& events = engine_.GetService<PlatformEvents>();
  fingers_ = events.fingers().Subscribe([this](const FingerEvent& e) { Write(recording::Line({DeliveryFrame(), e})); });
  keys_ = events.keys().Subscribe([this](const KeyEvent& e) { Write(recording::Line({DeliveryFrame(), e})); });
  frameSystem_ = engine_.AddSystem(Phase::EndOfFrame, 1000, [this] {
    const float dt = engine_.time().unscaledDeltaTime();
    // A fixed-length run notes only frames that differ from frameTime; without one, each frame
    // gets a line.
    if (!frameTime_ || dt != *frameTime_) Write({{"frame", engine_.time().frameCount()}, {"dt", dt}});
  });
}

InputRecorder::~InputRecorder() {
  // The callbacks and the frame system capture this, so they go before the last save and the
  // members.
  fingers_.Dispose();
  keys_.Dispose();
  engine_.RemoveSystem(frameSystem_);
  WriteUnfinished();
}

bool InputRecorder::WriteUnfinished() {
  if (ended_) return true;
  // Set before saving, so a failed write is not tried again by the destructor.
  ended_ = true;
  try {
    Save();
  } catch (const ContentError& e) {
    Log::Alert(LogLevel::Error, e.what());
    return false;
  }
  return true;
}

void InputRecorder::Save() const {
  if (std::string why = WriteFileWhole(file_, text_); !why.empty())
    throw ContentError(fmt::format("the recording is not kept: {}", why));
}

// Events pushed between frames wait for the next frame's input phase.
std::int64_t InputRecorder::DeliveryFrame() const {
  const std::int64_t frame = engine_.time().frameCount();
  // With the count at 41, an event inside the frame is marked 41 and one after it 42.
  return engine_.inFrame() ? frame : frame + 1;
}

void InputRecorder::End(const std::string& outcome) {
  if (ended_) return;
  ended_ = true;
  Write({{"frame", engine_.time().frameCount()}, {"end", outcome}});
  Save();
}

void InputRecorder::Write(const nlohmann::json& line) {
  text_ += line.dump();
  text_ += '\n';
  ++written_;
}

}  // namespace engine

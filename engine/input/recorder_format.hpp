#pragma once
// Input recordings, one JSON object a line:
//
//   {"recording": "sneakling input", "version": 1, "frameTime": 0.016666668, "meta": {...}}
//   {"frame": 12, "finger": 0, "phase": "down", "x": 270, "y": 240}
//   {"frame": 40, "key": 119, "down": true}
//   {"frame": 41, "dt": 0.0172}            a frame that ran for other than frameTime
//   {"frame": 569, "end": "won"}           how the attempt ended (optional)
//
// `frame` is the frame whose input phase delivers the event (the engine's frame count,
// first frame 1). `meta` belongs to whoever recorded (the game stores level and seed).
// The header's frameTime is null for a window's varying frames: then every frame has a dt.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/events.hpp"

namespace engine {

struct RecordedInput {
  std::int64_t frame = 0;
  std::variant<FingerEvent, KeyEvent> event;
};

struct InputRecording {
  std::string file;  // where it was read, for messages
  std::optional<float> frameTime;
  nlohmann::json meta = nlohmann::json::object();
  std::vector<RecordedInput> inputs;                        // in frame order
  std::vector<std::pair<std::int64_t, float>> frameTimes;   // frames of their own length
  std::int64_t endFrame = -1;                               // -1: no end line
  std::string end;

  // The length of frame `frame`, falling back to `otherwise` where nothing was recorded.
  float FrameTime(std::int64_t frame, float otherwise) const;
};

namespace recording {
nlohmann::json Header(std::optional<float> frameTime, const nlohmann::json& meta);
nlohmann::json Line(const RecordedInput& input);
// Throws ContentError naming the file, the line and what was expected. Only a regular
// file of a recording's size is opened (a FIFO or /dev/zero is refused by name).
InputRecording Read(const std::filesystem::path& file);
}  // namespace recording

}  // namespace engine

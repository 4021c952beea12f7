#pragma once
// Writes every finger and key event that reaches the platform's channel, with the frame
// that delivers it, as a recording (engine/input/recorder_format.hpp). Lines are flushed
// as they are written, so a window closed mid-attempt still leaves a usable file.
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/input/recorder_format.hpp"
#include "engine/rx/disposable.hpp"

namespace engine {

class InputRecorder {
 public:
  // `frameTime`: the fixed frame length of a headless run; none for a window, whose
  // frames are each written with their own length. Throws ContentError when the file
  // cannot be written.
  InputRecorder(Engine& engine, const std::filesystem::path& file, std::optional<float> frameTime,
                const nlohmann::json& meta);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Closes the recording with how the attempt ended, at the current frame.
  void End(const std::string& outcome);
  int written() const { return written_; }

 private:
  std::int64_t DeliveryFrame() const;
  void Write(const nlohmann::json& line);

  Engine& engine_;
  std::ofstream out_;
  std::optional<float> frameTime_;
  rx::Disposable fingers_, keys_;
  int frameSystem_ = 0;
  int written_ = 0;
  bool ended_ = false;
};

}  // namespace engine

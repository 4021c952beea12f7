#pragma once
// Writes every finger and key event that reaches the platform's channel, with the frame
// that delivers it, as a recording (engine/input/recorder_format.hpp). The file is written
// whole: once at the start (the header, so a path that cannot be written fails at once),
// then at the end, or when the recorder goes with a window closed mid-attempt.
#include <filesystem>
#include <string>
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

  // Closes the recording with how the attempt ended, at the current frame, and writes it.
  // Throws ContentError naming the file when it cannot be written.
  void End(const std::string& outcome);
  // Writes what was recorded so far, without an end; false (told on stderr) when it
  // cannot. The destructor does the same for a recording never ended.
  bool WriteUnfinished();
  int written() const { return written_; }

 private:
  std::int64_t DeliveryFrame() const;
  void Write(const nlohmann::json& line);
  void Save() const;

  Engine& engine_;
  std::filesystem::path file_;
  std::string text_;
  std::optional<float> frameTime_;
  rx::Disposable fingers_, keys_;
  int frameSystem_ = 0;
  int written_ = 0;
  bool ended_ = false;
};

}  // namespace engine

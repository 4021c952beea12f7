/*
 * Stands in for a window with plain counters and flags, so a run needs no display and its timing
 * is repeatable. No input is read here; PumpEvents only reports whether a quit was requested.
 */
#pragma once
// No window: the clock advances only when told.
#include "engine/platform/platform.hpp"

namespace engine {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::filesystem::path storage = {}) : storage_(std::move(storage)) {}

  bool hasGraphics() const override { return false; }
  Vector2 drawableSize() const override { return size_; }
  void set_drawableSize(Vector2 s) { size_ = s; }
  bool PumpEvents(Engine&) override { return !quit_; }
  void RequestQuit() { quit_ = true; }
  void Present() override { ++presented_; }
  bool focused() const override { return true; }

  double Now() const override { return now_; }
  // Returns at once after moving the clock, so a loop that sleeps between frames runs without real
  // waiting.
  void Sleep(double seconds) override { now_ += seconds; }
  void Advance(double seconds) { now_ += seconds; }

  std::filesystem::path StorageDir() const override { return storage_; }

  int presented() const { return presented_; }

 private:
  std::filesystem::path storage_;
  Vector2 size_{540.0f, 960.0f};
  bool quit_ = false;
  double now_ = 0;
  int presented_ = 0;
};

}  // namespace engine

#pragma once
// A small software canvas for maps: RGBA pixels, blended shapes, thick lines and text in
// the system's DejaVu Sans, written out as PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace map {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill);
  int width() const { return w_; }
  int height() const { return h_; }
  Rgba At(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

  void Blend(int x, int y, Rgba c);
  // Drawing outside the rectangle is dropped until the clip is cleared.
  void Clip(int x0, int y0, int x1, int y1) { clip_ = {x0, y0, x1, y1}; }
  void ClearClip() { clip_ = {0, 0, w_, h_}; }
  void FillRect(float x0, float y0, float x1, float y1, Rgba c);
  // Even-odd fill of any simple polygon.
  void FillPolygon(const std::vector<engine::Vector2>& points, Rgba c);
  void FillCircle(engine::Vector2 at, float radius, Rgba c);
  void Line(engine::Vector2 a, engine::Vector2 b, float width, Rgba c);
  void Ring(engine::Vector2 at, float radius, float width, Rgba c);
  // Text with its top-left corner at (x, y), `size` pixels high; returns its width.
  float Text(float x, float y, const std::string& text, float size, Rgba c);

  // Throws std::runtime_error naming the file when it cannot be written.
  void WritePng(const std::filesystem::path& file) const;

 private:
  int w_, h_;
  std::vector<Rgba> px_;
  struct {
    int x0, y0, x1, y1;
  } clip_;
};

}  // namespace map

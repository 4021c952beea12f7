#pragma once
// A baked bitmap font (stb_truetype) in a white-with-alpha texture, and text layout.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/ui/ui_batch.hpp"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Font {
 public:
  static constexpr float kBakeSize = 64.0f;
  // Throws std::runtime_error naming the file when it cannot be read or baked.
  explicit Font(const std::filesystem::path& ttf);
  // The DejaVu Sans of the system (fonts-dejavu-core), loaded once.
  static Font& Default();

  Texture& atlas() { return atlas_; }
  // Width of one line in pixels at `size`; the line height is size * 1.2.
  float Measure(const std::string& text, float size) const;
  // Lays text (lines split at '\n') out inside `rect`.
  void Draw(UiBatch& batch, const std::string& text, float size, const UiRect& rect, TextAnchor anchor, const Color& c);

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  static constexpr int kFirst = 32, kCount = 96, kAtlas = 512;
  std::array<Glyph, kCount> glyphs_{};
  Texture atlas_;
  float ascent_ = 0.8f;  // of the bake size, as a fraction
};

}  // namespace engine

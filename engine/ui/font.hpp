#pragma once
// A baked bitmap font (stb_truetype) in a white-with-alpha texture, and text layout.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
  float Measure(std::string_view text, float size) const;
  // Lays text (lines split at '\n') out inside `rect`. With an outline width (pixels), the
  // glyphs are first stamped in `outline` around each one, so the text reads on any floor.
  void Draw(UiBatch& batch, const std::string& text, float size, const UiRect& rect, TextAnchor anchor, const Color& c,
            float outlineWidth = 0.0f, const Color& outline = Color(0, 0, 0, 0));
  // Where the glyphs of one line of `text` land in `rect` (the ink's box, outline excluded).
  UiRect InkRect(const std::string& text, float size, const UiRect& rect, TextAnchor anchor) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  // Calls visit(glyph, screen quad) for each character laid out as Draw lays it.
  template <class Visit>
  void Glyphs(const std::string& text, float size, const UiRect& rect, TextAnchor anchor, Visit&& visit) const;

  static constexpr int kFirst = 32, kCount = 96, kAtlas = 512;
  std::array<Glyph, kCount> glyphs_{};
  Texture atlas_;
  float ascent_ = 0.8f;  // of the bake size, as a fraction
};

}  // namespace engine

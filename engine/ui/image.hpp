#pragma once
// Images: a colour, or a sprite tinted by the colour. A filled image shows only the
// fillAmount (0..1) of its width from the fill origin, the sprite cut to match.
#include <string>

#include "engine/ui/canvas.hpp"

namespace engine {

class Texture;

enum class ImageType { Simple, Filled };
enum class FillOrigin { Left, Right };

class Image : public Graphic {
 public:
  std::string sprite;  // texture reference ("generated/coin"), empty for a plain colour
  ImageType imageType = ImageType::Simple;
  float fillAmount = 1.0f;
  FillOrigin fillOrigin = FillOrigin::Left;

  void Awake() override;
  void SetSprite(const std::string& ref);
  void set_fillAmount(float v) { fillAmount = math::Clamp01(v); }
  Texture* texture() const { return texture_; }
  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;

 private:
  Texture* texture_ = nullptr;
};

// A line of UI text in the DejaVu font.
class TextMesh : public Graphic {
 public:
  std::string text;
  void set_text(std::string value) { text = std::move(value); }
  float fontSize = 64.0f;  // reference pixels
  int alignment = 4;       // TextAnchor, MiddleCenter by default
  // A dark outline around every glyph, as a share of the font size: light text must read
  // on a white kitchen floor as on a dark lawn. 0 draws none.
  float outlineWidth = 0.1f;
  Color outlineColor{0.08f, 0.06f, 0.05f, 0.9f};

  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;
};

}  // namespace engine

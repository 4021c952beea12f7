/*
 * Draws UI images and text as quads in a batch. Image resolves its sprite reference to a texture
 * in Awake() or SetSprite() and keeps the pointer, so Draw() does no lookup; TextMesh passes its
 * text to the default font at the canvas scale. Load failures are logged instead of stopping the
 * frame.
 */
#include "engine/ui/image.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font.hpp"

namespace engine {

ENGINE_REFLECT_ENUM(ImageType, {{"Simple", 0}, {"Filled", 1}});
ENGINE_REFLECT_ENUM(FillOrigin, {{"Left", 0}, {"Right", 1}});
// The numbers must keep the enum's order, since the font derives column and row from them.
ENGINE_REFLECT_ENUM(TextAnchor, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                 {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                 {"LowerRight", 8}});

ENGINE_REFLECT(Image, "Image") {
  type.base<Graphic>()
      .ENGINE_FIELD(sprite)
      .ENGINE_FIELD(imageType)
      .ENGINE_FIELD(fillAmount)
      .ENGINE_FIELD(fillOrigin)
      .method("SetFillAmount", &Image::set_fillAmount);
}

ENGINE_REFLECT(TextMesh, "TextMesh") {
  type.base<Graphic>().ENGINE_FIELD(text).ENGINE_FIELD(fontSize).ENGINE_FIELD(alignment)
      .ENGINE_FIELD(outlineWidth).range(0.0f, 0.3f).ENGINE_FIELD(outlineColor)
      .ENGINE_METHOD(set_text);
}

void Image::Awake() {
  // Assigning the sprite field later does not change the texture; only SetSprite() resolves it.
  if (!sprite.empty()) SetSprite(sprite);
}

void Image::SetSprite(const std::string& ref) {
  sprite = ref;
  // Cleared first, so an empty or failed reference does not leave the previous sprite showing.
  texture_ = nullptr;
  if (ref.empty()) return;
  try {
    texture_ = ResolveTexture(Engine::Get().assets(), ref);
  } catch (const ContentError& e) {
    Log::Error(fmt::format("Image on \"{}\": {}", gameObject().name(), e.what()), this);
  }
}

void Image::Draw(UiBatch& batch, const UiRect& rect, float) {
  UiRect r = rect;
  Vector2 uv0(0, 0), uv1(1, 1);
  if (imageType == ImageType::Filled) {
    const float fill = math::Clamp01(fillAmount);
    if (fill <= 0) return;
    const float w = rect.size().x * fill;
    if (fillOrigin == FillOrigin::Left) {
      r.max.x = rect.min.x + w;
      uv1.x = fill;
    } else {
      // Rect and texture are cut by the same share, so the sprite is not squeezed: a 200 px image
      // filled 0.25 from the right keeps its last 50 px and u from 0.75 to 1.
      r.min.x = rect.max.x - w;
      uv0.x = 1 - fill;
    }
  }
  batch.Quad(r, color, texture_, uv0, uv1);
}

void TextMesh::Draw(UiBatch& batch, const UiRect& rect, float scale) {
  if (text.empty()) return;
  // Shared by all text meshes: the first failure is logged once, and after it none of them draws
  // or retries the font.
  static bool fontMissing = false;
  if (fontMissing) return;
  try {
    const float size = fontSize * scale;
    // The outline is a share of the scaled size: 64 at scale 0.5 with 0.1 gives 3.2 px. Its alpha
    // is multiplied by the text's, so both fade together.
    Font::Default().Draw(batch, text, size, rect, static_cast<TextAnchor>(alignment), color, outlineWidth * size,
                         Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a));
  } catch (const std::runtime_error& e) {
    fontMissing = true;
    Log::Error(fmt::format("TextMesh on \"{}\": {}", gameObject().name(), e.what()), this);
  }
}

}  // namespace engine

/*
 * Keeps RGBA8 pixels in memory and turns content references into textures. SetPainter records just
 * a size and a callback, and Paint runs that callback once, when the pixels are first needed, so
 * width and height are known before any pixel exists. ResolveTexture asks Assets first and adds
 * what it makes under the same reference, so later calls can find it there.
 */
#include "engine/render/texture.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>

#include "engine/core/assets.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"
#include "engine/render/gpu_release.hpp"
#include "engine/render/texture_gen.hpp"

namespace engine {

ENGINE_REFLECT(Texture, "Texture") {
  type.base<Asset>().ENGINE_FIELD(smooth).ENGINE_FIELD(repeat);
}

Texture::Texture(int width, int height) { Resize(width, height); }

Texture::~Texture() { detail::ReleaseGpuTexture(gpuId_, gpuGeneration_); }

void Texture::Resize(int width, int height) {
  // A painter left in place would later overwrite the new pixels.
  painter_ = nullptr;
  width_ = width;
  height_ = height;
  // 255 in all four channels is opaque white, which WhiteTexture relies on.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  MarkChanged();
}

void Texture::SetPainter(int width, int height, std::function<void(Texture&)> painter) {
  width_ = width;
  height_ = height;
  pixels_.clear();
  painter_ = std::move(painter);
  MarkChanged();
}

void Texture::Paint() const {
  if (!painter_) return;
  // The painter is taken out before it runs because SetPixel, GetPixel and pixels() call Paint
  // again; still set, it would recurse without end.
  auto painter = std::move(painter_);
  painter_ = nullptr;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
  painter(const_cast<Texture&>(*this));
}

// Does not raise the version, so edits made after an upload need a MarkChanged from the caller.
void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Paint();
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Texture::GetPixel(int x, int y) const {
  Paint();
  // Outside coordinates read the nearest edge pixel, whereas SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Texture* ResolveTexture(Assets& assets, const std::string& ref) {
  if (auto* found = dynamic_cast<Texture*>(assets.Find(ref))) return found;
  if (ref.rfind("generated/", 0) == 0) {
    const std::string rest = ref.substr(10);
    const auto slash = rest.find('/');
    const std::string kind = rest.substr(0, slash);
    // A reference without a second slash means variant 0. Text that stoi cannot parse becomes -1,
    // which GenerateTexture refuses, so it ends in the same error as a number out of range.
    int variant = 0;
    if (slash != std::string::npos) {
      try {
        variant = std::stoi(rest.substr(slash + 1));
      } catch (const std::exception&) {
        variant = -1;
      }
    }
    auto tex = GenerateTexture(kind, variant);
    // Zero tells an unknown kind from a bad variant, which decides the message below.
    const int variants = GeneratedTextureVariants(kind);
    if (!tex && variants == 0)
      throw ContentError(fmt::format("texture \"{}\": expected generated/KIND/VARIANT with KIND one of {}", ref,
                                     fmt::join(GeneratedTextureKinds(), ", ")));
    if (!tex)
      throw ContentError(fmt::format("texture \"{}\": expected generated/{}/VARIANT with VARIANT 0..{}", ref, kind, variants - 1));
    return static_cast<Texture*>(assets.Add(ref, std::move(tex)));
  }
  if (ref.size() > 4 && ref.substr(ref.size() - 4) == ".png") {
    const std::string path = (assets.contentDir() / ref).string();
    int w = 0, h = 0, n = 0;
    // PNG rows come top first, while pixels() runs bottom to top.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever channels the file has, so the copy below can count on w *
    // h * 4 bytes.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw ContentError(fmt::format("{}: cannot read the PNG image ({})", path, stbi_failure_reason()));
    auto tex = std::make_unique<Texture>(w, h);
    std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, tex->pixels().begin());
    stbi_image_free(data);
    return static_cast<Texture*>(assets.Add(ref, std::move(tex)));
  }
  throw ContentError(fmt::format("texture \"{}\": expected \"generated/KIND/VARIANT\" or a .png file under content/", ref));
}

Texture* WhiteTexture(Assets& assets) {
  if (auto* t = dynamic_cast<Texture*>(assets.Find("generated/white"))) return t;
  auto tex = std::make_unique<Texture>(1, 1);
  return static_cast<Texture*>(assets.Add("generated/white", std::move(tex)));
}

}  // namespace engine

#pragma once
// RGBA8 textures: generated at start-up ("generated/tiles/2") or read from PNG files under
// content/. Uploaded to the GPU when first drawn and again after MarkChanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Assets;

class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height);
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);
  // Rows bottom to top, RGBA. A painted texture makes its pixels on first use, so headless
  // runs, which never draw, never pay for them.
  std::vector<std::uint8_t>& pixels() {
    Paint();
    return pixels_;
  }
  const std::vector<std::uint8_t>& pixels() const {
    Paint();
    return pixels_;
  }
  void SetPainter(int width, int height, std::function<void(Texture&)> painter);
  bool painted() const { return !painter_; }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void MarkChanged() { ++version_; }

  bool smooth = true;   // linear filtering with mipmaps; false for crisp pixels
  bool repeat = true;   // wrap instead of clamp

  std::uint64_t version() const { return version_; }
  unsigned& gpuId() const { return gpuId_; }
  std::uint64_t& gpuVersion() const { return gpuVersion_; }
  unsigned& gpuGeneration() const { return gpuGeneration_; }

 private:
  void Paint() const;
  int width_ = 0, height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<void(Texture&)> painter_;
  std::uint64_t version_ = 1;
  mutable unsigned gpuId_ = 0;
  mutable std::uint64_t gpuVersion_ = 0;
  mutable unsigned gpuGeneration_ = 0;
};

// Finds or makes the texture a content reference names: "generated/KIND/VARIANT" (see
// texture_gen.hpp) or "PATH.png" under the content folder. Throws ContentError naming the
// reference and what was expected.
Texture* ResolveTexture(Assets& assets, const std::string& ref);

// One white pixel, for untextured draws.
Texture* WhiteTexture(Assets& assets);

}  // namespace engine
